#include "framework/UI/Shop/UISkinShopScroll.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/Skins/SkinData.h"
#include "framework/Skins/SkinManager.h"
#include "framework/UI/Shop/UISkinShopScrollItem.h"

#include <algorithm>
#include <vector>

namespace Framework::UI::Shop
{

UISkinShopScroll::UISkinShopScroll(ItemTemplate itemTemplate, Engine::RectTransform* content)
    : m_ItemTemplate(std::move(itemTemplate)), m_Content(content)
{
}

void UISkinShopScroll::OnCreate()
{
    Refresh();
}

void UISkinShopScroll::Refresh()
{
    Engine::RectTransform* content = m_Content.Get();
    if (!content)
    {
        return;
    }
    Engine::Transform& under = content->GetTransform();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Out of the list at once; freed at the end of the frame, since the tap that asked for the
    // refresh may still be running on one of these entries.
    while (under.ChildCount() > 0)
    {
        Engine::SceneObject& entry = under.GetChild(0)->Owner();
        entry.SetActive(false);
        entry.GetTransform().SetParent(nullptr, false);
        runtime.Destroy(entry);
    }
    SkinManager* catalogue = SkinManager::Instance();
    if (!catalogue || !m_ItemTemplate)
    {
        return;
    }
    std::vector<Skins::SkinData*> skins = catalogue->Skins();
    std::sort(skins.begin(), skins.end(),
              [](const Skins::SkinData* a, const Skins::SkinData* b) { return a->SortIndex() < b->SortIndex(); });
    for (Skins::SkinData* skin : skins)
    {
        m_ItemTemplate(under).Initialize(skin);
    }
}

} // namespace Framework::UI::Shop
