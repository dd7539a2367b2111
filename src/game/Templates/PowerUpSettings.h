#pragma once
// The power-ups every character carries, in content/Characters/PowerUps.json (type "PowerUpSettings"):
// each kind by its type name ("Game.PowerUps.Shield") with its duration in whole seconds. The
// character templates give each character one instance of every listed kind.

#include "engine/resources/Asset.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

namespace Framework::Character
{
class FrameworkCharacter;
}

class PowerUpSettings : public Engine::Asset
{
public:
    static constexpr const char* Path = "Characters/PowerUps";
    static constexpr const char* TypeName = "PowerUpSettings";

    struct Entry
    {
        std::string Kind;
        int32_t Duration = 5;
    };

    std::vector<Entry> PowerUps;

    // The settings in the current runtime's resources, or none listed.
    static const PowerUpSettings& Find();
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

    // Gives character one instance of every listed kind; before the component is created.
    void Configure(Framework::Character::FrameworkCharacter& character) const;
};
