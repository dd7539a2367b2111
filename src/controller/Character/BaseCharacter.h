#pragma once
// The hub of a character: gathers the character's sibling components once for everybody else, takes
// the actor id of the match, and turns spawn, despawn, death and revive notices into hooks.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

class AnimatorMonitor;
class CharacterAbilities;
class CharacterHealth;
class CharacterLocomotion;
class CharacterLocomotionHandler;
class INetworkCharacter;

class BaseCharacter : public Engine::Component
{
public:
    int32_t ActorId() const { return m_ActorId; }
    ::CharacterLocomotion* CharacterLocomotion() const { return m_CharacterLocomotion.Get(); }
    // On the player a PlayerLocomotionHandler.
    ::CharacterLocomotionHandler* CharacterLocomotionHandler() const
    {
        return m_CharacterLocomotionHandler.Get();
    }
    INetworkCharacter* NetworkCharacter() const { return m_NetworkCharacter.Get(); }
    CharacterHealth* Health() const { return m_Health.Get(); }
    ::AnimatorMonitor* AnimatorMonitor() const { return m_AnimatorMonitor.Get(); }
    ::CharacterAbilities* CharacterAbilities() const { return m_CharacterAbilities.Get(); }
    const std::string& Nickname() const { return m_Nickname; }
    void SetNickname(std::string nickname) { m_Nickname = std::move(nickname); }
    bool IsInitialized() const { return m_IsInitialized; }

    // Called once by the match's spawner right after the character was created.
    virtual void Initialize(int32_t actorId);
    virtual void OnNetworkCharacterSpawned() {}
    virtual void OnNetworkCharacterWillDespawn() {}
    virtual void OnNetworkCharacterDespawned() {}
    virtual void OnDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer) {}
    virtual void OnRevive();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetListeners(bool add);

    void SnapToSpine();

    int32_t m_ActorId = 0;
    Engine::Ref<::CharacterLocomotion> m_CharacterLocomotion;
    Engine::Ref<::CharacterLocomotionHandler> m_CharacterLocomotionHandler;
    Engine::Ref<INetworkCharacter> m_NetworkCharacter;
    Engine::Ref<CharacterHealth> m_Health;
    Engine::Ref<::AnimatorMonitor> m_AnimatorMonitor;
    Engine::Ref<::CharacterAbilities> m_CharacterAbilities;
    std::string m_Nickname;
    bool m_IsInitialized = false;
};
