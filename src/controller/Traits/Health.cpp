/*
 * Keeps a character's alive flag and announces its changes. Die informs the network monitor if
 * there is one, clears the flag, plays the sound, then invokes the component's own listeners
 * before the event on the owner. Revive sets the flag again and invokes its own listeners.
 */
#include "controller/Traits/Health.h"

#include "controller/Audio/AudioManager.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "controller/Networking/INetworkHealthMonitor.h"
#include "engine/audio/AudioSource.h"
#include "kitbase/Events/EventHandler.h"

void Health::OnCreate()
{
    m_NetworkCharacter = GetComponent<INetworkCharacter>();
    m_NetworkHealthMonitor = GetComponent<INetworkHealthMonitor>();
    m_IsAlive = true;
}

void Health::Die(const glm::vec3& position, const glm::vec3& force, Engine::SceneObject* killer)
{
    if (!m_IsAlive)
    {
        return;
    }
    if (m_NetworkCharacter && m_NetworkCharacter->IsServer() && m_NetworkHealthMonitor)
    {
        m_NetworkHealthMonitor->Die(position, force, killer);
    }
    // Cleared before the sound and the notices, so a listener that calls Die again stops at the
    // check above and the death is announced once.
    m_IsAlive = false;
    PlayDeathSound();
    m_OnDeathEvent.Invoke(position, force, killer);
    Kitbase::EventHandler::Execute(Owner(), CharacterEvents::OnCharacterDeath, position, force, killer);
}

void Health::Revive()
{
    m_IsAlive = true;
    m_OnReviveEvent.Invoke();
}

void Health::SetHealthAudioSource(Engine::AudioSource* source)
{
    m_HealthAudioSource = source;
}

void Health::PlayDeathSound()
{
    if (!m_DeathAudioClipSet || !m_HealthAudioSource)
    {
        return;
    }
    // Without an audio manager the death is silent, but its notices still go out.
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayAudioClipSet(*m_HealthAudioSource, m_DeathAudioClipSet);
    }
}
