#include "game/Templates/AbilitySettings.h"

#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>
#include <utility>

const AbilitySettings& AbilitySettings::Find()
{
    static const AbilitySettings defaults;
    const AbilitySettings* found = Engine::Runtime::Current().GetResources().Load<AbilitySettings>(Path);
    return found ? *found : defaults;
}

std::unique_ptr<Engine::Asset> AbilitySettings::Load(const nlohmann::json& body,
                                                     Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "jumpForce", "minFallHeight", "crouchHeightAdjustment",
                                   "crouchSpeedMultiplier", "sprintSpeedMultiplier", "hangLayerMask",
                                   "hangMoveSpeed", "hangWallAngleMax", "botHangWallAngleMax", "walkSpreadDistance", "runSpreadDistance",
                                   "crouchSpreadDistance", "stepClips", "landClips"});
    auto settings = std::make_unique<AbilitySettings>();
    settings->JumpForce = ctx.Float(body, "jumpForce", settings->JumpForce);
    settings->MinFallHeight = ctx.Float(body, "minFallHeight", settings->MinFallHeight);
    settings->CrouchHeightAdjustment =
        ctx.Float(body, "crouchHeightAdjustment", settings->CrouchHeightAdjustment);
    settings->CrouchSpeedMultiplier =
        ctx.Float(body, "crouchSpeedMultiplier", settings->CrouchSpeedMultiplier);
    settings->SprintSpeedMultiplier =
        ctx.Float(body, "sprintSpeedMultiplier", settings->SprintSpeedMultiplier);
    settings->HangLayerMask =
        static_cast<uint32_t>(ctx.Int(body, "hangLayerMask", static_cast<int>(settings->HangLayerMask)));
    settings->HangMoveSpeed = ctx.Float(body, "hangMoveSpeed", settings->HangMoveSpeed);
    settings->HangWallAngleMax = ctx.Float(body, "hangWallAngleMax", settings->HangWallAngleMax);
    settings->BotHangWallAngleMax = ctx.Float(body, "botHangWallAngleMax", settings->BotHangWallAngleMax);
    for (auto [field, value] : {std::pair{"hangWallAngleMax", &settings->HangWallAngleMax},
                                std::pair{"botHangWallAngleMax", &settings->BotHangWallAngleMax}})
    {
        if (!(*value >= 0.0f && *value <= 90.0f))
        {
            ctx.Error(body, field, "must lie in 0 to 90 degrees");
            *value = 5.0f;
        }
    }
    settings->WalkSpreadDistance = ctx.Float(body, "walkSpreadDistance", settings->WalkSpreadDistance);
    settings->RunSpreadDistance = ctx.Float(body, "runSpreadDistance", settings->RunSpreadDistance);
    settings->CrouchSpreadDistance = ctx.Float(body, "crouchSpreadDistance", settings->CrouchSpreadDistance);
    settings->StepClips = ReadNames(body, "stepClips", ctx, std::move(settings->StepClips));
    settings->LandClips = ReadNames(body, "landClips", ctx, std::move(settings->LandClips));
    return settings;
}

std::vector<std::string> AbilitySettings::ReadNames(const nlohmann::json& body, const char* field,
                                                    Engine::AssetLoadContext& ctx,
                                                    std::vector<std::string> names)
{
    if (!ctx.Has(body, field))
    {
        return names;
    }
    names.clear();
    for (const nlohmann::json& name : ctx.Array(body, field))
    {
        names.push_back(ctx.StringValue(name));
    }
    return names;
}
