#pragma once
// A small lava map built in code for headless matches and tests: a floor, five spawn points, one of
// them the player's, and lava that rises for 30 seconds without reaching the floor.

#include <string>

namespace Engine
{
class Runtime;
}

namespace App
{

class TestMap
{
public:
    static constexpr const char* SceneName = "TestMap";
    static constexpr const char* DataPath = "Maps/TestMap";

    // Registers the scene builder and its map data with the runtime.
    static void Register(Engine::Runtime& runtime);
};

} // namespace App
