#pragma once
// Designer values of a character template, kept in content/Characters/ (type "CharacterTuning"):
// body, locomotion and movement types. The abilities' values live in AbilitySettings.

#include "engine/resources/Asset.h"

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class CharacterLocomotion;

namespace Engine
{
class AssetLoadContext;
}

class CharacterTuning : public Engine::Asset
{
public:
    static constexpr const char* PlayerPath = "Characters/PlayerCharacter";
    static constexpr const char* BotPath = "Characters/BotCharacter";

    float Mass = 70.0f;
    float CapsuleRadius = 0.4f;
    float CapsuleHeight = 1.8f;
    std::vector<std::string> MovementTypes{"FirstPerson", "ThirdPerson"};
    float ThirdPersonRotationSpeed = 5.0f;
    glm::vec3 MotorAcceleration{0.18f, 0.0f, 0.18f};
    glm::vec3 MotorAirborneAcceleration{0.12f, 0.0f, 0.12f};
    float MotorDamping = 0.27f;
    float MotorAirborneDamping = 0.3f;
    float GravityAcceleration = 0.01f;
    float MaxGravitySpeed = 1.0f;
    float Stickness = 0.2f;
    float MaxStepHeight = 0.5f;
    float StepSpeed = 0.1f;
    bool WallSlide = false;
    std::string AnimatorController;

    // The tuning at path in the current runtime's resources, or the built-in defaults.
    static const CharacterTuning& Find(const char* path);
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

    // Adds the named movement types; an unknown name is logged and skipped.
    void ConfigureLocomotion(CharacterLocomotion& locomotion) const;
};
