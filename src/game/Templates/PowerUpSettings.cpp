/*
 * Reads a list of power-up kinds with durations and gives a character one new instance of each.
 * Load checks every entry against the type registry, reports the bad ones and keeps the rest, so
 * the stored list holds only distinct kinds that can be created. Configure looks the kinds up
 * again by name and hands ownership of the instances to the character.
 */
#include "game/Templates/PowerUpSettings.h"

#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Powerups/PowerUp.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace
{
using Registry = Kitbase::TypeEnumRegistry<Framework::Powerups::PowerUp>;
}

const PowerUpSettings& PowerUpSettings::Find()
{
    // With no asset the list is empty, and Configure then adds nothing.
    static const PowerUpSettings none;
    const PowerUpSettings* found = Engine::Runtime::Current().GetResources().Load<PowerUpSettings>(Path);
    return found ? *found : none;
}

std::unique_ptr<Engine::Asset> PowerUpSettings::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "powerUps"});
    auto settings = std::make_unique<PowerUpSettings>();
    for (const nlohmann::json& item : ctx.RequiredArray(body, "powerUps"))
    {
        // Checked first because the reads below look up fields by name in an object.
        if (!item.is_object())
        {
            ctx.Error(body, "powerUps", "every entry is an object with a kind and a duration");
            continue;
        }
        ctx.RejectUnknownFields(item, {"kind", "duration"});
        // Comparing the error count before and after the reads shows whether this entry failed.
        // Skipping it then avoids a second, misleading error about an unknown kind when the kind
        // was simply absent.
        const size_t errors = ctx.Errors().size();
        Entry entry{ctx.RequiredString(item, "kind"), ctx.Int(item, "duration", 5, {1.0, 3600.0})};
        if (ctx.Errors().size() != errors)
        {
            continue;
        }
        const auto* kind = Registry::Find(entry.Kind);
        // A name can be registered and still not be creatable, so both are tested.
        if (!kind || !kind->CanCreate())
        {
            // Cut to 40 characters so a very long name can't flood the message.
            ctx.Error(item, "kind", "'" + entry.Kind.substr(0, 40) + "' is not a power-up kind");
            continue;
        }
        // The first entry wins: a kind listed with 5 and then 10 seconds keeps 5 and reports the
        // second.
        if (std::any_of(settings->PowerUps.begin(), settings->PowerUps.end(),
                        [&](const Entry& other) { return other.Kind == entry.Kind; }))
        {
            ctx.Error(item, "kind", "'" + entry.Kind.substr(0, 40) + "' is listed twice");
            continue;
        }
        settings->PowerUps.push_back(std::move(entry));
    }
    return settings;
}

void PowerUpSettings::Configure(Framework::Character::FrameworkCharacter& character) const
{
    for (const Entry& entry : PowerUps)
    {
        const auto* kind = Registry::Find(entry.Kind);
        std::unique_ptr<Framework::Powerups::PowerUp> powerUp = kind ? kind->Create() : nullptr;
        if (powerUp)
        {
            // Set before the move, since powerUp is empty afterwards.
            powerUp->SetDuration(entry.Duration);
            character.AddPowerUp(std::move(powerUp));
        }
    }
}
