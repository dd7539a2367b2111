/*
 * Hands the scripted power-ups to the local player at each spawn, through a component added to the
 * character's scene object. The subscription lasts as long as the hook, which must therefore
 * outlive the spawns it serves.
 */
#include "app/PowerUpScriptHook.h"

#include "app/ScriptedPowerUps.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{

namespace
{
Kitbase::Action<BaseCharacter*> SpawnedAction(PowerUpScriptHook* hook)
{
    return Kitbase::Action<BaseCharacter*>::Bind(hook, &PowerUpScriptHook::OnLocalCharacterSpawned,
                                                 "OnLocalCharacterSpawned");
}
} // namespace

PowerUpScriptHook::PowerUpScriptHook(std::vector<Options::ScriptedPowerUp> powerUps) : m_PowerUps(std::move(powerUps))
{
    Kitbase::EventHandler::Subscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

PowerUpScriptHook::~PowerUpScriptHook()
{
    Kitbase::EventHandler::Unsubscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

void PowerUpScriptHook::OnLocalCharacterSpawned(BaseCharacter* character)
{
    if (auto* player = dynamic_cast<PlayerCharacter*>(character))
    {
        // SetSchedule takes its list by value, so the hook keeps its own and a later player gets
        // the full schedule again.
        player->Owner().AddComponent<ScriptedPowerUps>().SetSchedule(m_PowerUps);
    }
}

} // namespace App
