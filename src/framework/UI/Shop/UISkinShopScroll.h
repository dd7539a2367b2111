#pragma once
// The shop's list of skins: every skin of the catalogue, sorted by its place in the shop, one
// entry each, rebuilt whole on every refresh.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Engine
{
class RectTransform;
class Transform;
} // namespace Engine

namespace Framework::UI::Shop
{

class UISkinShopScrollItem;

class UISkinShopScroll : public Engine::Component
{
public:
    // Builds one entry under the content (what a template copy would be).
    using ItemTemplate = std::function<UISkinShopScrollItem&(Engine::Transform& content)>;

    UISkinShopScroll() = default;
    UISkinShopScroll(ItemTemplate itemTemplate, Engine::RectTransform* content);

    Engine::RectTransform* Content() const { return m_Content.Get(); }
    // Destroys every entry at once, then makes one per skin in ascending SortIndex.
    void Refresh();

protected:
    void OnCreate() override;

private:
    ItemTemplate m_ItemTemplate;
    Engine::Ref<Engine::RectTransform> m_Content;
};

} // namespace Framework::UI::Shop
