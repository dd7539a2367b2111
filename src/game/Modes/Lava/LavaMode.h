#pragma once
// The lava game's rules: when the match starts the lava rises from the map's lava spawn point to
// its end point over the map's duration; the player's death loses the game, the lava's arrival wins it.

#include "engine/core/Ref.h"
#include "framework/Core/FrameworkMode.h"

#include <glm/vec3.hpp>

class LavaObject;
class PlayerCharacter;

namespace Engine
{
class AudioSource;
class Template;
} // namespace Engine

class LavaMode : public Framework::FrameworkMode
{
public:
    LavaMode() = default;
    explicit LavaMode(const Engine::Template* lavaTemplate) : m_LavaTemplate(lavaTemplate) {}

    static PlayerCharacter* Player();
    LavaObject* CurrentLava() const { return m_CurrentLava.Get(); }

    void OnMatchStarted() override;
    void OnLavaMovementCompleted();
    void OnPlayerDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

private:
    bool StartLava();
    // Places the lava where the rise has it at game time now; true once it has arrived.
    bool MoveLava(double now);
    void SetPlayerListener(bool add);

    const Engine::Template* m_LavaTemplate = nullptr;
    Engine::Ref<Engine::AudioSource> m_FinishAudioSource;
    Engine::Ref<LavaObject> m_CurrentLava;
    Engine::Ref<PlayerCharacter> m_ListenedPlayer;
    // The rise in game time, from its start to its end point.
    bool m_IsLavaMoving = false;
    double m_LavaStartTime = 0.0;
    double m_LavaDuration = 0.0;
    glm::vec3 m_LavaFrom{0.0f};
    glm::vec3 m_LavaTo{0.0f};
};
