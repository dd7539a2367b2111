/*
 * Assembles the main interface under one root object and connects it to the UI manager. The layout
 * classes each build their own part and return the objects or components that the manager needs;
 * these are collected in a Screens struct and given to UIManager once they exist. The order of the
 * calls matters twice over: it sets what is drawn in front, and later steps use what earlier ones
 * returned.
 */
#include "framework/UI/Layout/UIRootLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/Layout/UICanvasFit.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIFinishLayout.h"
#include "framework/UI/Layout/UIGiftsLayout.h"
#include "framework/UI/Layout/UIMatchLayout.h"
#include "framework/UI/Layout/UIMenuLayout.h"
#include "framework/Maps/LoadScreen.h"
#include "framework/UI/Layout/UIOverlayLayout.h"
#include "framework/UI/Layout/UIShopLayout.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/Windows/UIMenuWindow.h"

namespace Framework::UI
{

// Options.FakeChat is null unless the caller sets it, and is passed to the manager unchanged.
Engine::SceneObject& UIRootLayout::Build(const Options& options)
{
    Engine::SceneObject& root = Engine::SceneObject::Create("UI");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    root.AddComponent<UICanvasFit>(glm::vec2(UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight),
                                   UIRootLayout::PortraitWidth);
    Engine::Transform& under = root.GetTransform();

    // Later siblings draw over earlier ones: the menu at the back, the load screen in front.
    Engine::SceneObject& menuUI = UIFactory::Node(under, "MenuUI");
    const UIMenuLayout::Built menu = UIMenuLayout::Build(menuUI.GetTransform());
    // The shop needs the menu window's transform for its own menu pieces, so the menu is built
    // first. The shop window goes under MenuUI too and is hidden along with it.
    Shop::UIShopWindow& shop = UIShopLayout::Build(menuUI.GetTransform(), menu.Window->GetTransform());
    // The match screen over the touch controls: the look area spreads under its buttons.
    Engine::SceneObject& input = UIMatchLayout::BuildTouchControls(under, options.Touch);
    Engine::SceneObject& gameUI = UIMatchLayout::BuildGameUI(under);
    UIMatchLayout::BuildCountdown(under);
    // Outside the menu's screens, so it stays up when they are hidden.
    root.AddComponent<UIFinishLayout>().Build(under);
    Maps::LoadScreen& loadScreen = UIOverlayLayout::BuildLoadScreen(under);
    // BuildLoadScreen leaves the screen active, and as the front sibling it would cover the menu
    // from the start.
    loadScreen.Owner().SetActive(false);
    // Makes its own root object, so it is not a child of "UI" and hiding "UI" does not hide it.
    UIOverlayLayout::BuildNoConnectionPopup();

    UIManager::Screens screens;
    screens.Input = &input;
    screens.GameUI = &gameUI;
    screens.MenuUI = &menuUI;
    screens.LoadScreen = &loadScreen;
    screens.MenuWindow = menu.Window;
    screens.CoinsUI = menu.Coins;
    screens.FakeChat = options.FakeChat;
    screens.ShopWindow = &shop;
    root.AddComponent<UIManager>(screens);
    UIGiftsLayout::Build(*menu.Window);
    return root;
}

} // namespace Framework::UI
