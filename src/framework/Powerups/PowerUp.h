#pragma once
// One power-up of a character (bat, booster, shield, ...): started on demand, active for a whole
// number of seconds, then stopped by its character's expiry. Kinds derive from it and add their effect.

#include "engine/core/Ref.h"

#include <cstdint>

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Framework::Powerups
{

class PowerUp
{
public:
    static constexpr int32_t DefaultDuration = 5;

    PowerUp() = default;
    virtual ~PowerUp() = default;
    PowerUp(const PowerUp&) = delete;
    PowerUp& operator=(const PowerUp&) = delete;

    // Game time of the last start; -1 after a stop, 0 before the first start.
    float StartTime() const { return m_StartTime; }
    bool IsActive() const { return m_IsActive; }
    Framework::Character::FrameworkCharacter* FrameworkCharacter() const { return m_FrameworkCharacter.Get(); }
    // Active time in whole seconds.
    int32_t Duration() const { return m_Duration; }
    void SetDuration(int32_t seconds) { m_Duration = seconds; }

    // Every override calls the base step first.
    virtual void Initialize(Framework::Character::FrameworkCharacter& character);
    virtual bool TryStart() { return true; }
    virtual void OnPowerUpStart();
    virtual void OnPowerUpStop();

private:
    float m_StartTime = 0.0f;
    bool m_IsActive = false;
    Engine::Ref<Framework::Character::FrameworkCharacter> m_FrameworkCharacter;
    int32_t m_Duration = DefaultDuration;
};

} // namespace Framework::Powerups
