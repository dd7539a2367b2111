#pragma once
// The lava game's templates, registered in the resources under "Templates/": the mode and its lava,
// the network manager and the player and bot characters.

namespace Engine
{
class Resources;
}

class GameTemplates
{
public:
    static constexpr const char* LavaMode = "Templates/LavaMode";
    static constexpr const char* Lava = "Templates/Lava";
    static constexpr const char* NetworkManager = "Templates/NetworkManager";
    static constexpr const char* PlayerCharacter = "Templates/PlayerCharacter";
    static constexpr const char* BotCharacter = "Templates/BotCharacter";

    static void Register(Engine::Resources& resources);
};
