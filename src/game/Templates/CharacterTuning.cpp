#include "game/Templates/CharacterTuning.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Character/MovementTypes/ThirdPerson.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

namespace MovementTypes = Controller::Character::MovementTypes;

const CharacterTuning& CharacterTuning::Find(const char* path)
{
    static const CharacterTuning defaults;
    const CharacterTuning* found = Engine::Runtime::Current().GetResources().Load<CharacterTuning>(path);
    return found ? *found : defaults;
}

std::unique_ptr<Engine::Asset> CharacterTuning::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "mass", "capsuleRadius", "capsuleHeight", "movementTypes",
                                   "thirdPersonRotationSpeed", "motorAcceleration", "motorAirborneAcceleration",
                                   "motorDamping", "motorAirborneDamping", "gravityAcceleration", "maxGravitySpeed",
                                   "stickness", "maxStepHeight", "stepSpeed", "animatorController"});
    auto tuning = std::make_unique<CharacterTuning>();
    tuning->Mass = ctx.Float(body, "mass", tuning->Mass);
    tuning->CapsuleRadius = ctx.Float(body, "capsuleRadius", tuning->CapsuleRadius);
    tuning->CapsuleHeight = ctx.Float(body, "capsuleHeight", tuning->CapsuleHeight);
    if (ctx.Has(body, "movementTypes"))
    {
        tuning->MovementTypes.clear();
        for (const nlohmann::json& name : ctx.Array(body, "movementTypes"))
        {
            tuning->MovementTypes.push_back(ctx.StringValue(name));
        }
    }
    tuning->ThirdPersonRotationSpeed = ctx.Float(body, "thirdPersonRotationSpeed", tuning->ThirdPersonRotationSpeed);
    tuning->MotorAcceleration = ctx.Vec3(body, "motorAcceleration", tuning->MotorAcceleration);
    tuning->MotorAirborneAcceleration = ctx.Vec3(body, "motorAirborneAcceleration", tuning->MotorAirborneAcceleration);
    tuning->MotorDamping = ctx.Float(body, "motorDamping", tuning->MotorDamping);
    tuning->MotorAirborneDamping = ctx.Float(body, "motorAirborneDamping", tuning->MotorAirborneDamping);
    tuning->GravityAcceleration = ctx.Float(body, "gravityAcceleration", tuning->GravityAcceleration);
    tuning->MaxGravitySpeed = ctx.Float(body, "maxGravitySpeed", tuning->MaxGravitySpeed);
    tuning->Stickness = ctx.Float(body, "stickness", tuning->Stickness);
    tuning->MaxStepHeight = ctx.Float(body, "maxStepHeight", tuning->MaxStepHeight);
    tuning->StepSpeed = ctx.Float(body, "stepSpeed", tuning->StepSpeed);
    tuning->AnimatorController = ctx.String(body, "animatorController", "");
    return tuning;
}

void CharacterTuning::ConfigureLocomotion(CharacterLocomotion& locomotion) const
{
    for (const std::string& name : MovementTypes)
    {
        if (name == "FirstPerson")
        {
            locomotion.AddMovementType(std::make_unique<MovementTypes::FirstPerson>());
        }
        else if (name == "ThirdPerson")
        {
            auto thirdPerson = std::make_unique<MovementTypes::ThirdPerson>();
            thirdPerson->SetRotationSpeed(ThirdPersonRotationSpeed);
            locomotion.AddMovementType(std::move(thirdPerson));
        }
        else
        {
            Engine::Log::Error("Error: Unable to find the movement type with name " + name + ".");
        }
    }
    locomotion.SetMotorAcceleration(MotorAcceleration);
    locomotion.SetMotorAirborneAcceleration(MotorAirborneAcceleration);
    locomotion.SetMotorDamping(MotorDamping);
    locomotion.SetMotorAirborneDamping(MotorAirborneDamping);
    locomotion.SetGravityAcceleration(GravityAcceleration);
    locomotion.SetMaxGravitySpeed(MaxGravitySpeed);
    locomotion.SetStickness(Stickness);
    locomotion.SetMaxStepHeight(MaxStepHeight);
    locomotion.SetStepSpeed(StepSpeed);
}
