/*
 * Owns the gifts and fills the content holder with a row for each. OnCreate hides the popup first
 * and then builds the rows, while Show and Hide switch the owner's active state together with the
 * opened flag. The rows and the gift button only borrow the gifts.
 */
#include "framework/UI/Gifts/UIGiftListPopup.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/Gifts/UIGiftListItem.h"

namespace Framework::UI::Gifts
{

UIGiftListPopup::UIGiftListPopup(std::vector<std::unique_ptr<Framework::Gifts::GiftData>> gifts,
                                 const Engine::Template* itemTemplate, Engine::RectTransform* content)
    : m_Gifts(std::move(gifts)), m_ItemTemplate(itemTemplate), m_Content(content)
{
}

void UIGiftListPopup::OnCreate()
{
    m_IsOpened = true;
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>())
    {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // The rows are therefore made under a hidden popup. Their timers run on the UI manager when
    // one is found, so the countdowns do not depend on the popup being shown.
    Hide();
    Initialize();
}

void UIGiftListPopup::Show()
{
    m_IsOpened = true;
    Owner().SetActive(true);
}

void UIGiftListPopup::Hide()
{
    m_IsOpened = false;
    Owner().SetActive(false);
}

void UIGiftListPopup::Initialize()
{
    Engine::RectTransform* content = m_Content.Get();
    if (!content)
    {
        return;
    }
    Engine::Transform& holder = content->GetTransform();
    while (holder.ChildCount() > 0)
    {
        // Destruction has to be immediate: the loop ends only when the child count drops to zero,
        // which a deferred destroy would not bring about here.
        Engine::Runtime::Current().DestroyImmediate(holder.GetChild(holder.ChildCount() - 1)->Owner());
    }
    if (!m_ItemTemplate)
    {
        return;
    }
    for (const std::unique_ptr<Framework::Gifts::GiftData>& gift : m_Gifts)
    {
        if (auto* item = m_ItemTemplate->InstantiateComponent<UIGiftListItem>(holder))
        {
            // The row gets a plain pointer; ownership stays with m_Gifts.
            item->Initialize(gift.get());
        }
    }
}

} // namespace Framework::UI::Gifts
