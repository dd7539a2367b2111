#pragma once
// One row of the gift popup: the countdown while its gift waits, then the gift's title, picture and a
// collect button; collecting empties the row.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class SceneObject;
class UIButton;
class UIImage;
class UIText;
} // namespace Engine

namespace Framework::Gifts
{
class GiftData;
}

namespace Framework::UI::Gifts
{

class UIGiftTimer;

class UIGiftListItem : public Engine::Component
{
public:
    struct Parts
    {
        Engine::UIText* TitleText = nullptr;
        Engine::UIImage* IconImage = nullptr;
        UIGiftTimer* Timer = nullptr;
        Engine::SceneObject* NotReadyParent = nullptr;
        Engine::SceneObject* ReadyParent = nullptr;
        Engine::UIButton* CollectButton = nullptr;
    };

    UIGiftListItem() = default;
    explicit UIGiftListItem(const Parts& parts);

    // The gift is the popup's and outlives the row.
    Framework::Gifts::GiftData* Gift() const { return m_Gift; }
    void SetGift(Framework::Gifts::GiftData* gift) { m_Gift = gift; }
    UIGiftTimer* Timer() const { return m_Timer.Get(); }

    void Initialize(Framework::Gifts::GiftData* gift);
    void OnTimerEnd();
    void OnClickCollect();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void SetShown(const Engine::Ref<Engine::SceneObject>& look, bool shown);

    Framework::Gifts::GiftData* m_Gift = nullptr;
    Engine::Ref<Engine::UIText> m_TitleText;
    Engine::Ref<Engine::UIImage> m_IconImage;
    Engine::Ref<UIGiftTimer> m_Timer;
    Engine::Ref<Engine::SceneObject> m_NotReadyParent;
    Engine::Ref<Engine::SceneObject> m_ReadyParent;
    Engine::Ref<Engine::UIButton> m_CollectButton;
};

} // namespace Framework::UI::Gifts
