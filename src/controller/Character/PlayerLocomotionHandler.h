#pragma once
// The player's locomotion handler: each frame it reads the stick, the look area and the ability
// buttons through PlayerInput; each physics step it consumes what the frames gathered (the look
// input once, however many steps a frame runs); after each frame it turns the look input the
// steps consumed into a camera move.

#include "controller/Character/CharacterLocomotionHandler.h"

#include <glm/vec2.hpp>

class PlayerInput;

class PlayerLocomotionHandler : public CharacterLocomotionHandler
{
public:
    // Look input consumed by physics steps since the last camera move.
    const glm::vec2& LookDelta() const { return m_LookDelta; }
    // Look input the frames have read that no physics step has turned the body by yet: a frame
    // without a step leaves it waiting, so whoever aims by the body's heading must add it.
    float PendingYaw() const { return m_Yaw; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void AfterFrame() override;

private:
    void UpdateAbilityButtons();
    static float ReadAxis(PlayerInput& input, const char* axis);

    Engine::Ref<PlayerInput> m_PlayerInput;
    bool m_ResetInput = false;
    float m_Horizontal = 0.0f;
    float m_Forward = 0.0f;
    float m_Yaw = 0.0f;
    float m_Pitch = 0.0f;
    glm::vec2 m_LookDelta{0.0f};
};
