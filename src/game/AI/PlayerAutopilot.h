#pragma once
// Plays the local player's character by itself: plans to a finish point with a navigation agent as
// the bots do and works the player's own controls (stick, look, sprint and jump) to follow the plan.
// In the window it is a demo that hands control back at the first key, click or pad button.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>
#include <memory>

class FinishPoint;
class Ability;
class PlayerCharacter;
class PlayerLocomotionHandler;

namespace Engine
{
class Input;
class NavMeshAgent;
class ScriptedInput;
} // namespace Engine

class PlayerAutopilot : public Engine::Component
{
public:
    // script is where the controls are worked; with handedBack given, device input ends the
    // autopilot and sets the flag, which the caller keeps across matches.
    PlayerAutopilot(Engine::ScriptedInput& script, std::shared_ptr<bool> handedBack)
        : m_Script(&script), m_HandedBack(std::move(handedBack))
    {
    }

    // Gives the player's object the agent and the autopilot; the agent plans like a bot's.
    static PlayerAutopilot& Attach(PlayerCharacter& player, Engine::ScriptedInput& script,
                                   std::shared_ptr<bool> handedBack);

    bool IsDriving() const { return m_Driving; }
    FinishPoint* Goal() const { return m_Goal.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnAfterFrame() override;

private:
    void OnGrounded(bool grounded);
    void OnAbilityActive(Ability* ability, bool active);
    // The body stands on the ground again (a landing, or the top of a climb): the plan starts again
    // from where it stands.
    void OnLanded();
    bool ChooseGoal();
    // The world direction the player should run in this frame (zero to stand) and how hard.
    glm::vec3 Steer(bool& jump, float& strength);
    // Works the controls: the stick along velocity (its length the stick's strength).
    void Drive(const glm::vec3& velocity, bool jump);
    void HandBack();
    void ChooseView();

    Engine::ScriptedInput* m_Script;
    std::shared_ptr<bool> m_HandedBack;
    bool m_Driving = true;
    Engine::Ref<PlayerCharacter> m_Player;
    Engine::Ref<Engine::NavMeshAgent> m_Agent;
    Engine::Ref<PlayerLocomotionHandler> m_Handler;
    Engine::Ref<FinishPoint> m_Goal;
    float m_NextReplan = 0.0f;
    bool m_ViewChosen = false;
    bool m_SwitchedView = false;
};
