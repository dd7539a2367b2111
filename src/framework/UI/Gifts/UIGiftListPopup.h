#pragma once
// The menu's gift popup: one row per gift of its list, each counting down from start-up to its
// gift and then offering it to collect. Shown by the gift button, hidden by its close control.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Gifts/GiftData.h"

#include <memory>
#include <vector>

namespace Engine
{
class RectTransform;
class Template;
} // namespace Engine

namespace Framework::UI::Gifts
{

class UIGiftListPopup : public Engine::Component
{
public:
    UIGiftListPopup() = default;
    // itemTemplate's copies carry a UIGiftListItem; they are made under content.
    UIGiftListPopup(std::vector<std::unique_ptr<Framework::Gifts::GiftData>> gifts,
                    const Engine::Template* itemTemplate, Engine::RectTransform* content);

    bool IsOpened() const { return m_IsOpened; }
    const std::vector<std::unique_ptr<Framework::Gifts::GiftData>>& Gifts() const { return m_Gifts; }

    void Show();
    void Hide();
    // Rebuilds the rows, one per gift in list order, each starting its countdown.
    void Initialize();

protected:
    void OnCreate() override;

private:
    bool m_IsOpened = false;
    std::vector<std::unique_ptr<Framework::Gifts::GiftData>> m_Gifts;
    const Engine::Template* m_ItemTemplate = nullptr;
    Engine::Ref<Engine::RectTransform> m_Content;
};

} // namespace Framework::UI::Gifts
