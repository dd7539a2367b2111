#pragma once
// A bot's decision maker: idle for a moment after the match starts, then exactly one behaviour at a
// time, replaced by a weighted random choice after a random time, by the unsticking behaviour when
// the bot has not moved, or by chatting when the fake chat picks it; now and then a power-up roll.

#include "engine/core/Ref.h"
#include "framework/AI/AITypeData.h"
#include "framework/AI/NpcAgent.h"
#include "framework/AI/PowerUpAIData.h"
#include "kitbase/Utils/FloatMinMax.h"

#include <glm/vec3.hpp>
#include <vector>

class NpcCharacter;
class PlayerCharacter;

namespace Engine
{
class NavMeshAgent;
class SceneObject;
} // namespace Engine

namespace Framework
{
class FrameworkMode;
enum class GameFinish;
}

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Framework::AI
{

class AntiStackAI;
class BaseAI;
class ChattingAI;

class FrameworkNpcAgent : public NpcAgent
{
public:
    // Configuration (the bot template's), before the component is created.
    const Kitbase::FloatMinMax& StartAfkTime() const { return m_StartAfkTime; }
    void SetStartAfkTime(const Kitbase::FloatMinMax& range) { m_StartAfkTime = range; }
    void SetChangeAITypeTime(const Kitbase::FloatMinMax& range) { m_ChangeAITypeTime = range; }
    const std::vector<AITypeData>& AITypes() const { return m_AITypes; }
    void SetAITypes(std::vector<AITypeData> types) { m_AITypes = std::move(types); }
    float StackMaxDistance() const { return m_StackMaxDistance; }
    void SetStackMaxDistance(float distance) { m_StackMaxDistance = distance; }
    float StackCheckFrequency() const { return m_StackCheckFrequency; }
    void SetStackCheckFrequency(float seconds) { m_StackCheckFrequency = seconds; }
    const std::vector<PowerUpAIData>& PowerUps() const { return m_PowerUps; }
    void SetPowerUps(std::vector<PowerUpAIData> powerUps) { m_PowerUps = std::move(powerUps); }
    void SetPowerUpUseProbability(float probability) { m_PowerUpUseProbability = probability; }
    void SetPowerUpUseRate(const Kitbase::FloatMinMax& range) { m_PowerUpUseRate = range; }

    Framework::AI::AntiStackAI* AntiStackAI() const;
    Framework::AI::ChattingAI* ChattingAI() const;
    NpcCharacter* Character() const { return m_Character.Get(); }
    Engine::NavMeshAgent* NavigationAgent() const { return m_NavigationAgent.Get(); }
    Framework::Character::FrameworkCharacter* FrameworkCharacter() const { return m_FrameworkCharacter.Get(); }
    FrameworkMode* Mode() const { return m_Mode.Get(); }
    BaseAI* CurrentAI() const { return m_CurrentAI.Get(); }
    bool IsInitialized() const { return m_IsInitialized; }
    ::PlayerCharacter* Player() const;

    // Makes type the current behaviour (stopping the old one first); none clears it.
    void SetAIType(BaseAI* type);
    // A new weighted choice from the behaviour list, with a fresh keep time.
    virtual void SetRandomType();
    // A new weighted choice from types, with a fresh keep time.
    void ChangeAIType(const std::vector<AITypeData>& types);
    // Arms the agent; scheduled by the match start after the idle time.
    virtual void Initialize();
    virtual void OnMatchStarted();
    // Starts or freezes the bot's movement.
    void EnableOrDisable(bool enable);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    float Now() const;

private:
    // Hands the behaviour this agent and the current mode, and keeps it off until it is chosen.
    void InitializeBehaviour(BaseAI* ai);
    void UsePowerUp();
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void OnPlayerDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void OnGameFinished(GameFinish type) {}
    void OnMatchPaused(bool paused) {}
    void OnMatchStartedEvent() { OnMatchStarted(); }
    void InitializeWhenDue() { Initialize(); }
    void Freeze();
    void SetListeners(bool add);

    Kitbase::FloatMinMax m_StartAfkTime{0.1f, 3.5f};
    Kitbase::FloatMinMax m_ChangeAITypeTime{1.0f, 10.0f};
    std::vector<AITypeData> m_AITypes;
    float m_StackMaxDistance = 0.2f;
    float m_StackCheckFrequency = 1.0f;
    std::vector<PowerUpAIData> m_PowerUps;
    float m_PowerUpUseProbability = 0.5f;
    Kitbase::FloatMinMax m_PowerUpUseRate{5.0f, 10.0f};

    Engine::Ref<BaseAI> m_CurrentAI;
    Engine::Ref<NpcCharacter> m_Character;
    Engine::Ref<Engine::NavMeshAgent> m_NavigationAgent;
    float m_LastTimeChange = 0.0f;
    float m_ChangeDelay = 0.0f;
    float m_LastTimeUsePowerUp = 0.0f;
    float m_PowerUpUseDelay = 0.0f;
    bool m_IsInitialized = false;
    Engine::Ref<BaseAI> m_AntiStackAI;
    Engine::Ref<BaseAI> m_ChattingAI;
    Engine::Ref<Framework::Character::FrameworkCharacter> m_FrameworkCharacter;
    Engine::Ref<FrameworkMode> m_Mode;
    Engine::Ref<::PlayerCharacter> m_PlayerSubscribed;
};

} // namespace Framework::AI
