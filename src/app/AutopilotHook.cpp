/*
 * Gives the local player's character an autopilot at each spawn, by listening for the spawn event
 * for as long as the hook lives. All autopilots share one scripted input and one handed-back flag.
 */
#include "app/AutopilotHook.h"

#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Runtime.h"
#include "game/AI/PlayerAutopilot.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{

namespace
{
// Subscribing and unsubscribing both build their action here, so the two match.
Kitbase::Action<BaseCharacter*> SpawnedAction(AutopilotHook* hook)
{
    return Kitbase::Action<BaseCharacter*>::Bind(hook, &AutopilotHook::OnLocalCharacterSpawned,
                                                 "OnLocalCharacterSpawned");
}
} // namespace

AutopilotHook::AutopilotHook(Engine::Runtime& runtime, bool handBack)
    : m_HandedBack(handBack ? std::make_shared<bool>(false) : nullptr)
{
    Engine::Input* input = Engine::Input::Find();
    if (!input)
    {
        input = &runtime.AddSystem<Engine::Input>();
    }
    m_Script = &input->AddScripted();
    Kitbase::EventHandler::Subscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

AutopilotHook::~AutopilotHook()
{
    Kitbase::EventHandler::Unsubscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

void AutopilotHook::OnLocalCharacterSpawned(BaseCharacter* character)
{
    auto* player = dynamic_cast<PlayerCharacter*>(character);
    // The flag outlives each character: once a person has taken over, later spawns get no
    // autopilot.
    if (player && !(m_HandedBack && *m_HandedBack))
    {
        PlayerAutopilot::Attach(*player, *m_Script, m_HandedBack);
    }
}

} // namespace App
