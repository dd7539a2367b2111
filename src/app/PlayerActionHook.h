#pragma once
// Has the local player do one thing at a chosen game time, so that a run can look at it: be knocked
// over into a ragdoll (--knock-over: a push at the chest from the left, so that the camera behind
// the player sees the body fall across its view) or jump (--jump).

#include "engine/core/Ref.h"

#include <memory>

class BaseCharacter;

namespace Kitbase
{
class ScheduledEvent;
}

namespace App
{

class PlayerActionHook
{
public:
    enum class Action
    {
        KnockOver,
        Jump,
    };

    // The push each bone takes, to the right and up, in newtons.
    static constexpr float SideForce = 500.0f;
    static constexpr float UpForce = 150.0f;
    static constexpr float ChestHeight = 1.3f;

    PlayerActionHook(Action action, float atSeconds);
    ~PlayerActionHook();
    PlayerActionHook(const PlayerActionHook&) = delete;
    PlayerActionHook& operator=(const PlayerActionHook&) = delete;

    void OnLocalCharacterSpawned(BaseCharacter* character);

private:
    void Act();
    void KnockOver(BaseCharacter& character);
    void Jump(BaseCharacter& character);

    Action m_Action;
    float m_At = 0.0f;
    Engine::Ref<BaseCharacter> m_Character;
    std::shared_ptr<Kitbase::ScheduledEvent> m_Scheduled;
};

} // namespace App
