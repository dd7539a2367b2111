/*
 * Adds a fill picture to the base timer, redrawing it as the remaining share of the value last
 * started from.
 */
#include "framework/UI/Powerups/UIPowerUpTimer.h"

#include "engine/ui/UIImage.h"

namespace Framework::UI::Powerups
{

UIPowerUpTimer::UIPowerUpTimer(Engine::UIImage* image) : UITimer(-1, 0), m_TimerImage(image)
{
}

void UIPowerUpTimer::OnCreate()
{
    UITimer::OnCreate();
    m_StartValue = 1;
}

void UIPowerUpTimer::OnEnable()
{
    StopTimer();
    Refresh();
}

void UIPowerUpTimer::StartTimer(int32_t value)
{
    UITimer::StartTimer(value);
    // Stored before Refresh, which divides by it.
    m_StartValue = value;
    Refresh();
}

void UIPowerUpTimer::StopTimer()
{
    UITimer::StopTimer();
    Refresh();
}

// With 3 left of 8 the fill is 0.375; the casts matter, since whole-number division would give 0
// until the timer was full.
void UIPowerUpTimer::Refresh()
{
    Engine::UIImage* image = m_TimerImage.Get();
    if (!image)
    {
        return;
    }
    // A power-up of no time has nothing to drain (and no share to take).
    const float fill = m_StartValue != 0 ? static_cast<float>(Value()) / static_cast<float>(m_StartValue) : 0.0f;
    image->SetFillAmount(fill);
}

} // namespace Framework::UI::Powerups
