/*
 * Turns a JSON body into a range-checked set of character values and later pushes those values
 * into a locomotion component. Load starts from an object holding the defaults and overwrites what
 * the JSON names, reporting problems to the load context as it goes. Find hands out the loaded
 * asset or a shared default object, and ConfigureLocomotion then creates the movement types by
 * name and copies the motor, gravity and step values across.
 */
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
    // Built once on the first call and kept for the rest of the program, so the returned reference
    // stays valid when no asset is found.
    static const CharacterTuning defaults;
    const CharacterTuning* found = Engine::Runtime::Current().GetResources().Load<CharacterTuning>(path);
    return found ? *found : defaults;
}

std::unique_ptr<Engine::Asset> CharacterTuning::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    // This list has to match the fields read below: a new value needs its name here as well, or
    // content that uses it is rejected.
    ctx.RejectUnknownFields(body, {"type", "mass", "capsuleRadius", "capsuleHeight", "movementTypes",
                                   "thirdPersonRotationSpeed", "motorAcceleration", "motorAirborneAcceleration",
                                   "motorDamping", "motorAirborneDamping", "gravityAcceleration", "maxGravitySpeed",
                                   "stickness", "maxStepHeight", "stepSpeed", "wallSlide", "animatorController"});
    using Range = Engine::AssetLoadContext::Range;
    // Sane bounds (docs/content.md): tens of times the shipped values, never a sign flip.
    constexpr Range PerStep{0.0, 50.0};
    // Damping is held to 0 to 1, as a share and not a speed.
    constexpr Range Fraction{0.0, 1.0};
    auto tuning = std::make_unique<CharacterTuning>();
    // Each read passes the member's present value as the fallback, so the defaults live in one
    // place, the member initialisers.
    tuning->Mass = ctx.Float(body, "mass", tuning->Mass, {1.0, 1000.0});
    tuning->CapsuleRadius = ctx.Float(body, "capsuleRadius", tuning->CapsuleRadius, {0.05, 2.0});
    tuning->CapsuleHeight = ctx.Float(body, "capsuleHeight", tuning->CapsuleHeight, {0.2, 5.0});
    // A capsule is at least its two round ends, so a radius of 0.4 needs a height of 0.8 or more.
    // The separate ranges can't catch this: a radius of 2.0 with a height of 0.2 passes both.
    if (tuning->CapsuleHeight < 2.0f * tuning->CapsuleRadius)
    {
        ctx.Error(body, "capsuleHeight", "must be at least twice capsuleRadius");
    }
    // Cleared only when the field is present: leaving it out keeps both default types, while an
    // empty array gives none. The names are not matched until ConfigureLocomotion.
    if (ctx.Has(body, "movementTypes"))
    {
        tuning->MovementTypes.clear();
        for (const nlohmann::json& name : ctx.Array(body, "movementTypes"))
        {
            tuning->MovementTypes.push_back(ctx.StringValue(name));
        }
    }
    tuning->ThirdPersonRotationSpeed =
        ctx.Float(body, "thirdPersonRotationSpeed", tuning->ThirdPersonRotationSpeed, {0.0, 100.0});
    tuning->MotorAcceleration = ctx.Vec3(body, "motorAcceleration", tuning->MotorAcceleration, PerStep);
    tuning->MotorAirborneAcceleration =
        ctx.Vec3(body, "motorAirborneAcceleration", tuning->MotorAirborneAcceleration, PerStep);
    tuning->MotorDamping = ctx.Float(body, "motorDamping", tuning->MotorDamping, Fraction);
    tuning->MotorAirborneDamping = ctx.Float(body, "motorAirborneDamping", tuning->MotorAirborneDamping, Fraction);
    tuning->GravityAcceleration = ctx.Float(body, "gravityAcceleration", tuning->GravityAcceleration, {0.0, 5.0});
    tuning->MaxGravitySpeed = ctx.Float(body, "maxGravitySpeed", tuning->MaxGravitySpeed, {0.0, 20.0});
    tuning->Stickness = ctx.Float(body, "stickness", tuning->Stickness, {0.0, 10.0});
    tuning->MaxStepHeight = ctx.Float(body, "maxStepHeight", tuning->MaxStepHeight, {0.0, 2.0});
    tuning->StepSpeed = ctx.Float(body, "stepSpeed", tuning->StepSpeed, {0.0, 10.0});
    tuning->WallSlide = ctx.Bool(body, "wallSlide", tuning->WallSlide);
    // Left empty, the choice of controller falls to CharacterBody::AddAnimation.
    tuning->AnimatorController = ctx.String(body, "animatorController", "");
    return tuning;
}

void CharacterTuning::ConfigureLocomotion(CharacterLocomotion& locomotion) const
{
    // Types are added in list order, and a name listed twice adds two instances.
    for (const std::string& name : MovementTypes)
    {
        if (name == "FirstPerson")
        {
            // Before "::" the compiler looks only for namespaces and types, so this finds the
            // namespace alias and not the member list of the same name that the loop walks.
            locomotion.AddMovementType(std::make_unique<MovementTypes::FirstPerson>());
        }
        else if (name == "ThirdPerson")
        {
            auto thirdPerson = std::make_unique<MovementTypes::ThirdPerson>();
            // The rotation speed has an effect only if "ThirdPerson" is listed.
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
    locomotion.SetWallSlide(WallSlide);
}
