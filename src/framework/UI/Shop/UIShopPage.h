#pragma once
// The base of the shop's pages: its kind, and the skin model it shows in the window's container
// (on the interface layer, turning when dragged). Shown, a page refreshes itself.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/UI/Shop/ShopPage.h"

class CharacterSkin;

namespace Engine
{
class AnimatorController;
class SceneObject;
class Transform;
} // namespace Engine

namespace Framework::Skins
{
class SkinData;
}

namespace Framework::UI::Shop
{

class UIShopWindow;

class UIShopPage : public Engine::Component
{
public:
    UIShopPage() = default;
    explicit UIShopPage(ShopPage page) : m_Page(page) {}

    ShopPage Page() const { return m_Page; }
    // The window the page belongs to; it tells its pages when it is created.
    UIShopWindow* Window() const { return m_Window.Get(); }
    void SetWindow(UIShopWindow* window);

    virtual void Refresh() {}
    // Empties the window's model container at once and shows skinData's model in it; nullptr when
    // skinData is absent (or the page has no window).
    virtual CharacterSkin* SetSkinInContainer(const Skins::SkinData* skinData);
    // The object and everything under it on the interface layer, which only the studio cameras see.
    static void SetUILayer(Engine::SceneObject& object);
    // What the shop and the menu's preview share: empties container at once, then (when skinData is
    // given) builds its model there on the interface layer, turning when dragged, played by
    // controller when one is given.
    static CharacterSkin* ShowSkin(Engine::Transform& container, const Skins::SkinData* skinData,
                                   const Engine::AnimatorController* controller);

protected:
    void OnEnable() override;

private:
    ShopPage m_Page = ShopPage::PlayerCharacters;
    Engine::Ref<UIShopWindow> m_Window;
};

} // namespace Framework::UI::Shop
