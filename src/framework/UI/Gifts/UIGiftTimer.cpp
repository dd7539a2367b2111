#include "framework/UI/Gifts/UIGiftTimer.h"

#include "engine/runtime/Runtime.h"
#include "framework/UI/UIManager.h"

namespace Framework::UI::Gifts
{

UIGiftTimer::UIGiftTimer(Engine::UIText* label) : UITimer(-1, 0)
{
    SetTimerText(label);
}

void UIGiftTimer::Initialize()
{
    if (IsInitialized())
    {
        return;
    }
    UITimer::Initialize();
    // Found, never created: a timer made before the interface's manager keeps itself as host.
    if (UIManager* manager = Engine::Runtime::Current().FindObjectOfType<UIManager>(true))
    {
        SetRoutineHost(manager);
    }
}

void UIGiftTimer::StartTimer(int32_t value)
{
    if (!IsInitialized())
    {
        Initialize();
    }
    UITimer::StartTimer(value);
}

} // namespace Framework::UI::Gifts
