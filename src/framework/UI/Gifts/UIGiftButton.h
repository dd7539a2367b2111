#pragma once
// The menu's gift button: counts down to the next gift, pulses ("IsReady") with its ready look while
// a gift waits to be collected, and opens the gift popup.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Gifts/GiftData.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class SceneObject;
class UIAnimatorFlags;
class UIButton;
} // namespace Engine

namespace Framework::UI::Gifts
{

class UIGiftListPopup;
class UIGiftTimer;

class UIGiftButton : public Engine::Component
{
public:
    static constexpr const char* ReadyFlag = "IsReady";

    UIGiftButton() = default;
    UIGiftButton(UIGiftListPopup* popup, UIGiftTimer* timer, Engine::SceneObject* readyContent,
                 Engine::SceneObject* notReadyContent)
        : m_Popup(popup), m_Timer(timer), m_ReadyContent(readyContent), m_NotReadyContent(notReadyContent)
    {
    }

    // The gift times still to come, soonest first.
    const std::vector<int32_t>& Timers() const { return m_Timers; }

    void Initialize();
    void OnClick();
    void OnTimerEnd();
    void OnCollectGift(Framework::Gifts::GiftData* giftData);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void SetReady(bool ready);
    static void SetShown(const Engine::Ref<Engine::SceneObject>& content, bool shown);

    Engine::Ref<UIGiftListPopup> m_Popup;
    Engine::Ref<UIGiftTimer> m_Timer;
    Engine::Ref<Engine::SceneObject> m_ReadyContent;
    Engine::Ref<Engine::SceneObject> m_NotReadyContent;
    Engine::Ref<Engine::UIButton> m_Button;
    std::vector<int32_t> m_Timers;
    Engine::Ref<Engine::UIAnimatorFlags> m_Animator;
};

} // namespace Framework::UI::Gifts
