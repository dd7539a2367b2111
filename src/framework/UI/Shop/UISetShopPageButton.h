#pragma once
// A button that opens the shop on one page: from the menu it is the way in, inside the shop it is
// a tab that looks selected while its page is open.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/UI/Shop/ShopPage.h"

namespace Engine
{
class SceneObject;
class UIButton;
} // namespace Engine

namespace Framework::UI::Shop
{

class UIShopWindow;

class UISetShopPageButton : public Engine::Component
{
public:
    UISetShopPageButton() = default;
    // active and inactive: the selected and the unselected look; without inactive the look never
    // changes. window: the shop it opens (the UI manager's when absent).
    UISetShopPageButton(ShopPage pageToOpen, UIShopWindow* window, Engine::SceneObject* active = nullptr,
                        Engine::SceneObject* inactive = nullptr);

    ShopPage PageToOpen() const { return m_PageToOpen; }
    void OnClick();
    void OnShopPageChanged(ShopPage shopPage);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    UIShopWindow* Window() const;

    ShopPage m_PageToOpen = ShopPage::PlayerCharacters;
    Engine::Ref<Engine::SceneObject> m_Active;
    Engine::Ref<Engine::SceneObject> m_Inactive;
    Engine::Ref<Engine::UIButton> m_Button;
    Engine::Ref<UIShopWindow> m_Window;
};

} // namespace Framework::UI::Shop
