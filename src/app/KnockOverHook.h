#pragma once
// Knocks the local player over into a ragdoll at a chosen game time, so that a run can look at the
// ragdoll (--knock-over): a push at the chest from the left, so that the camera behind the player
// sees the body fall across its view.

#include "engine/core/Ref.h"

#include <memory>

class BaseCharacter;

namespace Kitbase
{
class ScheduledEvent;
}

namespace App
{

class KnockOverHook
{
public:
    // The push each bone takes, to the right and up, in newtons.
    static constexpr float SideForce = 500.0f;
    static constexpr float UpForce = 150.0f;
    static constexpr float ChestHeight = 1.3f;

    explicit KnockOverHook(float atSeconds);
    ~KnockOverHook();
    KnockOverHook(const KnockOverHook&) = delete;
    KnockOverHook& operator=(const KnockOverHook&) = delete;

    void OnLocalCharacterSpawned(BaseCharacter* character);

private:
    void KnockOver();

    float m_At = 0.0f;
    Engine::Ref<BaseCharacter> m_Character;
    std::shared_ptr<Kitbase::ScheduledEvent> m_Scheduled;
};

} // namespace App
