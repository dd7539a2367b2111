/*
 * Turns the ability section of a character's JSON into an AbilitySettings asset and gives the rest
 * of the game one place to get it. Find asks the current runtime's resources for the asset at
 * Path, while Load builds that asset from a parsed body, with ReadNames handling the clip lists.
 * Both start from a default-built object, so the header's initialisers are the fallback for a
 * missing asset as well as for a missing field. A new value therefore needs a member with an
 * initialiser, its key in the accepted list and a read in Load.
 */
#include "game/Templates/AbilitySettings.h"

#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

const AbilitySettings& AbilitySettings::Find()
{
    // Built once on the first call and kept until the program ends, so a reference to the defaults
    // stays valid. The resource lookup below runs on every call, so the result follows whichever
    // runtime is current.
    static const AbilitySettings defaults;
    const AbilitySettings* found = Engine::Runtime::Current().GetResources().Load<AbilitySettings>(Path);
    return found ? *found : defaults;
}

std::unique_ptr<Engine::Asset> AbilitySettings::Load(const nlohmann::json& body,
                                                     Engine::AssetLoadContext& ctx)
{
    // Has to name every key read below, plus "type", which is accepted but not read here.
    ctx.RejectUnknownFields(body, {"type", "jumpForce", "minFallHeight", "crouchHeightAdjustment",
                                   "crouchSpeedMultiplier", "sprintSpeedMultiplier", "hangLayerMask",
                                   "hangMoveSpeed", "hangWallAngleMax", "botHangWallAngleMax", "walkSpreadDistance", "runSpreadDistance",
                                   "crouchSpreadDistance", "stepClips", "landClips", "jumpClips", "ledgeGrabClips",
                                   "climbClips", "pushForce", "pushReach", "pushHeight",
                                   "batForce", "batRadius", "knockedOverTime", "pushClips", "batClips"});
    using Range = Engine::AssetLoadContext::Range;
    constexpr Range Multiplier{0.0, 10.0};
    // The upper bound is the largest 32-bit signed int, so a mask in range passes through ctx.Int
    // and the cast to uint32_t unchanged. Bit 31 therefore cannot be set from JSON.
    constexpr Range LayerMask{0.0, 2147483647.0};
    constexpr Range SpreadDistance{0.0, 500.0};
    auto settings = std::make_unique<AbilitySettings>();
    // Each read passes the member's present value as its fallback, here 0.155, so the defaults are
    // written only in the header.
    settings->JumpForce = ctx.Float(body, "jumpForce", settings->JumpForce, {0.0, 5.0});
    settings->MinFallHeight = ctx.Float(body, "minFallHeight", settings->MinFallHeight, {0.0, 100.0});
    // The range ends at zero, so the file can ask for a lower crouch but not a taller one.
    settings->CrouchHeightAdjustment =
        ctx.Float(body, "crouchHeightAdjustment", settings->CrouchHeightAdjustment, {-2.0, 0.0});
    settings->CrouchSpeedMultiplier =
        ctx.Float(body, "crouchSpeedMultiplier", settings->CrouchSpeedMultiplier, Multiplier);
    settings->SprintSpeedMultiplier =
        ctx.Float(body, "sprintSpeedMultiplier", settings->SprintSpeedMultiplier, Multiplier);
    settings->HangLayerMask =
        static_cast<uint32_t>(ctx.Int(body, "hangLayerMask", static_cast<int>(settings->HangLayerMask), LayerMask));
    settings->HangMoveSpeed = ctx.Float(body, "hangMoveSpeed", settings->HangMoveSpeed, {0.0, 50.0});
    settings->HangWallAngleMax = ctx.Float(body, "hangWallAngleMax", settings->HangWallAngleMax, {0.0, 90.0});
    settings->BotHangWallAngleMax =
        ctx.Float(body, "botHangWallAngleMax", settings->BotHangWallAngleMax, {0.0, 90.0});
    settings->WalkSpreadDistance = ctx.Float(body, "walkSpreadDistance", settings->WalkSpreadDistance, SpreadDistance);
    settings->RunSpreadDistance = ctx.Float(body, "runSpreadDistance", settings->RunSpreadDistance, SpreadDistance);
    settings->CrouchSpreadDistance =
        ctx.Float(body, "crouchSpreadDistance", settings->CrouchSpreadDistance, SpreadDistance);
    // The default list is moved into ReadNames and comes back either untouched or refilled, so the
    // member is whole again once the assignment is done.
    settings->StepClips = ReadNames(body, "stepClips", ctx, std::move(settings->StepClips));
    settings->LandClips = ReadNames(body, "landClips", ctx, std::move(settings->LandClips));
    settings->JumpClips = ReadNames(body, "jumpClips", ctx, std::move(settings->JumpClips));
    settings->LedgeGrabClips = ReadNames(body, "ledgeGrabClips", ctx, std::move(settings->LedgeGrabClips));
    settings->ClimbClips = ReadNames(body, "climbClips", ctx, std::move(settings->ClimbClips));
    constexpr Range Force{0.0, 1000.0};
    settings->PushForce = ctx.Float(body, "pushForce", settings->PushForce, Force);
    settings->PushReach = ctx.Float(body, "pushReach", settings->PushReach, {0.1, 10.0});
    settings->PushHeight = ctx.Float(body, "pushHeight", settings->PushHeight, {0.0, 3.0});
    settings->BatForce = ctx.Float(body, "batForce", settings->BatForce, Force);
    settings->BatRadius = ctx.Float(body, "batRadius", settings->BatRadius, {0.1, 50.0});
    settings->KnockedOverTime = ctx.Float(body, "knockedOverTime", settings->KnockedOverTime, {0.0, 60.0});
    settings->PushClips = ReadNames(body, "pushClips", ctx, std::move(settings->PushClips));
    settings->BatClips = ReadNames(body, "batClips", ctx, std::move(settings->BatClips));
    return settings;
}

std::vector<std::string> AbilitySettings::ReadNames(const nlohmann::json& body, const char* field,
                                                    Engine::AssetLoadContext& ctx,
                                                    std::vector<std::string> names)
{
    // An absent field keeps the names passed in, whereas a present but empty array goes on to
    // clear them and returns an empty list.
    if (!ctx.Has(body, field))
    {
        return names;
    }
    // The file's list replaces the defaults instead of adding to them: "stepClips": ["A"] gives
    // one name, not the four footsteps plus "A".
    names.clear();
    for (const nlohmann::json& name : ctx.Array(body, field))
    {
        names.push_back(ctx.StringValue(name));
    }
    return names;
}
