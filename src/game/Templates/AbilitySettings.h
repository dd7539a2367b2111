#pragma once
// The designer values of the characters' abilities and footsteps, kept in content/Characters/
// Abilities.json (type "AbilitySettings"); the ability setup reads them when it builds a character.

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

class AbilitySettings : public Engine::Asset
{
public:
    static constexpr const char* Path = "Characters/Abilities";

    float JumpForce = 0.155f;
    float MinFallHeight = 0.4f;
    float CrouchHeightAdjustment = -0.4f;
    float CrouchSpeedMultiplier = 0.5f;
    float SprintSpeedMultiplier = 1.6f;
    uint32_t HangLayerMask = 1u;
    float HangMoveSpeed = 1.75f;
    // How far off square to a wall a character may face and still catch its ledge, in degrees.
    float HangWallAngleMax = 5.0f;
    // The same for the bots: a bot only sees its path, not the wall, so it is given more leeway.
    float BotHangWallAngleMax = 5.0f;
    float WalkSpreadDistance = 20.0f;
    float RunSpreadDistance = 30.0f;
    float CrouchSpreadDistance = 10.0f;
    std::vector<std::string> StepClips{"Footstep1", "Footstep2", "Footstep3", "Footstep4"};
    std::vector<std::string> LandClips{"Land"};
    std::vector<std::string> JumpClips{"Jump"};
    std::vector<std::string> LedgeGrabClips{"LedgeGrab"};
    std::vector<std::string> ClimbClips{"Climb"};
    float PushForce = 40.0f;
    // Radius of the push's search around a point PushHeight above the pusher's feet (clear of flat ground).
    float PushReach = 0.95f;
    float PushHeight = 1.0f;
    float BatForce = 40.0f;
    float BatRadius = 5.0f;
    // How long a knocked-over character lies before it may get up.
    float KnockedOverTime = 1.25f;
    std::vector<std::string> PushClips{"Push"};
    std::vector<std::string> BatClips{"Hit"};

    // The settings in the current runtime's resources, or the built-in values.
    static const AbilitySettings& Find();
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    static std::vector<std::string> ReadNames(const nlohmann::json& body, const char* field,
                                              Engine::AssetLoadContext& ctx, std::vector<std::string> names);
};
