#pragma once
// Whether a character is alive, and its death and revival: the notices, the death sound.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "kitbase/Events/ListenerList.h"

#include <glm/vec3.hpp>

class AudioClipSet;
class INetworkCharacter;
class INetworkHealthMonitor;

namespace Engine
{
class AudioSource;
}

class Health : public Engine::Component
{
public:
    bool IsAlive() const { return m_IsAlive; }
    Kitbase::ListenerList<>& OnReviveEvent() { return m_OnReviveEvent; }
    Kitbase::ListenerList<glm::vec3, glm::vec3, Engine::SceneObject*>& OnDeathEvent() { return m_OnDeathEvent; }

    // Kills the character once: later calls while dead do nothing.
    virtual void Die(const glm::vec3& position, const glm::vec3& force, Engine::SceneObject* killer);
    // Brings the character back, whatever its state.
    virtual void Revive();

    // The sounds of a death and the source they play on; without either a death is silent.
    void SetDeathAudioClipSet(const AudioClipSet* clipSet) { m_DeathAudioClipSet = clipSet; }
    void SetHealthAudioSource(Engine::AudioSource* source);

protected:
    void OnCreate() override;
    // Plays the death clip set on the health's source through the audio manager.
    virtual void PlayDeathSound();

private:
    bool m_IsAlive = true;
    Kitbase::ListenerList<> m_OnReviveEvent;
    Kitbase::ListenerList<glm::vec3, glm::vec3, Engine::SceneObject*> m_OnDeathEvent;
    Engine::Ref<INetworkHealthMonitor> m_NetworkHealthMonitor;
    Engine::Ref<INetworkCharacter> m_NetworkCharacter;
    const AudioClipSet* m_DeathAudioClipSet = nullptr;
    Engine::Ref<Engine::AudioSource> m_HealthAudioSource;
};
