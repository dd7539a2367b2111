#pragma once
// The main scene "Game", built in code: the framework manager, the game components with the
// character manager, the map manager with the map sequence, and the load screen.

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

    // Registers the scene's builder; mapPaths are the resource paths of the map sequence.
    static void Register(Engine::Runtime& runtime, std::vector<std::string> mapPaths);
};

} // namespace App
