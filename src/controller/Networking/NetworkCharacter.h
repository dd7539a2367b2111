#pragma once
// A character's local network object: always owner and server, it announces spawning and
// despawning to the character's components.

#include "controller/Networking/INetworkCharacter.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

class NetworkCharacter : public Engine::Component, public INetworkCharacter
{
public:
    bool IsOwner() const override { return true; }
    bool IsServer() const override { return true; }
    INetworkPhysicsObject* PhysicsObject() const override { return m_PhysicsObject.Get(); }
    Kitbase::ListenerList<>& OnSpawned() override { return m_OnSpawned; }
    Kitbase::ListenerList<>& OnWillDespawn() override { return m_OnWillDespawn; }
    Kitbase::ListenerList<>& OnDespawned() override { return m_OnDespawned; }

    void Initialize() override;
    // Announces the despawn, then destroys the character's scene object at the end of the frame.
    void Despawn() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);

    Engine::Ref<INetworkPhysicsObject> m_PhysicsObject;
    Kitbase::ListenerList<> m_OnSpawned;
    Kitbase::ListenerList<> m_OnWillDespawn;
    Kitbase::ListenerList<> m_OnDespawned;
};
