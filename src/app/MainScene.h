#pragma once
// The main scene "Game", built in code: the interface, the framework manager, the game components
// with the character manager, the map manager with the map sequence, the music and the ads.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace App
{

class MainScene
{
public:
    static constexpr const char* Name = "Game";
    // The mode every match plays: its mode data must be the framework's.
    static constexpr uint8_t ModeIndex = 0;

    // Registers the scene's builder; mapPaths are the resource paths of the maps to play, the
    // saved map sequence unless savedSequence is false (a map chosen on the command line).
    static void Register(Engine::Runtime& runtime, std::vector<std::string> mapPaths, bool savedSequence = true);
};

} // namespace App
