/*
 * Builds the main menu's window from back to front: the backdrop first, then the logo, the start
 * and exit buttons, the coin counter and a slot for the rank template. The buttons' behaviour
 * comes from components added to the same nodes, and motion comes from animator flags that are
 * switched on right away. The caller gets back pointers to the window, the counter and the two
 * buttons for further wiring; the scene's objects hold the components themselves. The coin counter
 * can also be built alone under another parent.
 */
#include "framework/UI/Layout/UIMenuLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIFocusOnShow.h"
#include "framework/UI/Layout/UITemplateSlot.h"
#include "framework/UI/Menu/UIExitButton.h"
#include "framework/UI/Menu/UIStartButton.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/Windows/UIMenuWindow.h"

namespace Framework::UI
{
namespace
{
constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};

// Must run before the rest of the window is built, so that both layers lie behind it. Neither
// takes raycasts, since they cover large parts of the screen and would otherwise catch presses.
void BuildBackdrop(Engine::Transform& window)
{
    // Dusk over the volcano: deep navy at the top warming to lava at the foot of the screen.
    Engine::SceneObject& sky = UIFactory::Node(window, "Backdrop");
    Engine::UIImage& skyImage = sky.AddComponent<Engine::UIImage>();
    skyImage.SetTexture(UIArt::Gradient({0.09f, 0.13f, 0.27f, 0.92f}, {0.55f, 0.16f, 0.2f, 0.9f}));
    skyImage.SetRaycastTarget(false);
    Engine::SceneObject& glow = UIFactory::Node(window, "LavaGlow");
    // Covers the bottom 32% of the window. Its gradient starts at alpha 0 at the top, so the glow
    // fades into the sky without a visible edge.
    glow.GetComponent<Engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.32f});
    glow.GetComponent<Engine::RectTransform>()->SetSizeDelta({0.0f, 0.0f});
    Engine::UIImage& glowImage = glow.AddComponent<Engine::UIImage>();
    glowImage.SetTexture(UIArt::Gradient({1.0f, 0.42f, 0.1f, 0.0f}, {1.0f, 0.55f, 0.12f, 0.85f}));
    glowImage.SetRaycastTarget(false);
}
} // namespace

// The component is added last because it takes the label, the background and the "+" button, which
// all have to exist by then.
UICoins& UIMenuLayout::BuildCoins(Engine::Transform& parent)
{
    // Pivoted on its middle: that is where the reward's coins fly to.
    Engine::SceneObject& counter = UIFactory::Node(parent, "Coins", {0.0f, 1.0f}, {178.0f, -66.0f}, {300.0f, 84.0f});
    // The offset now gives the centre: the left edge is at 178 - 150 = 28 and the top edge at -66
    // + 42 = -24.
    counter.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Engine::UIImage& background = UIFactory::Picture(counter, "UI/PanelDark", UIArt::Navy, 0.75f);
    Engine::SceneObject& coin = UIFactory::Node(counter.GetTransform(), "Coin", {0.0f, 0.5f}, {10.0f, 2.0f}, {68.0f, 68.0f});
    UIFactory::Picture(coin, "UI/Coin", UIArt::Gold).SetRaycastTarget(false);
    Engine::SceneObject& value = UIFactory::Node(counter.GetTransform(), "Value");
    // The insets keep the balance between its neighbours: the coin ends at 10 + 68 = 78 from the
    // left, and the "+" button takes 8 + 64 = 72 from the right.
    value.GetComponent<Engine::RectTransform>()->Stretch({88.0f, 6.0f, 76.0f, 0.0f});
    Engine::UIText& label = UIFactory::Label(value, "0", 44.0f, UIArt::White, Engine::TextAnchor::MiddleLeft);
    label.SetBold(true);
    Engine::SceneObject& add = UIFactory::Node(counter.GetTransform(), "Add", {1.0f, 0.5f}, {-8.0f, 2.0f}, {64.0f, 64.0f});
    UIFactory::Picture(add, "UI/ButtonRound", UIArt::Sky);
    Engine::UIButton& addButton = add.AddComponent<Engine::UIButton>();
    Engine::SceneObject& plus = UIFactory::Node(add.GetTransform(), "Plus");
    plus.GetComponent<Engine::RectTransform>()->Stretch({0.0f, 6.0f, 0.0f, 0.0f});
    UIFactory::Label(plus, "+", 48.0f, UIArt::White, Engine::TextAnchor::MiddleCenter, true);
    return counter.AddComponent<UICoins>(&label, &background, &addButton);
}

UIMenuLayout::Built UIMenuLayout::Build(Engine::Transform& menuUI)
{
    Built built;
    Engine::SceneObject& window = UIFactory::Node(menuUI, "MenuWindow");
    BuildBackdrop(window.GetTransform());

    Engine::SceneObject& logo = UIFactory::Node(window.GetTransform(), "Logo", {0.5f, 1.0f}, {0.0f, -116.0f}, {580.0f, 290.0f});
    // A null sprite means the logo's picture wasn't found, so the title is written as text
    // instead. The clear fallback keeps the empty image from showing as a block behind it.
    if (Engine::UIImage& art = UIFactory::Picture(logo, "UI/Logo", Clear); art.GetSprite() == nullptr)
    {
        UIFactory::Label(logo, "Molten Summit", 96.0f, UIArt::Amber, Engine::TextAnchor::MiddleCenter, true);
    }
    // Fetched again because art is gone once the if statement ends. The image is there in both
    // cases, with or without a sprite.
    logo.GetComponent<Engine::UIImage>()->SetRaycastTarget(false);
    // The logo breathes a little, so the menu never looks frozen.
    Engine::UIAnimatorFlags& breathe = logo.AddComponent<Engine::UIAnimatorFlags>();
    breathe.AddFlag("Idle", Engine::UIAnimatorFlags::Motion::Pulse, 0.025f, 2.4f);
    // The name has to match the one given to AddFlag above, as it is the only link between the two
    // calls.
    breathe.SetBool("Idle", true);

    Engine::SceneObject& start = UIFactory::Node(window.GetTransform(), "Start", {0.5f, 0.0f}, {0.0f, 170.0f}, {420.0f, 128.0f});
    built.Start = &UIFactory::Button(start, "UI/ButtonPrimary", UIArt::Lava, "UI/Icons/Play", "PLAY", 60.0f);
    start.AddComponent<UIStartButton>();
    // Placed on the start button, so that this is the one to get focus when the menu is shown.
    start.AddComponent<UIFocusOnShow>();
    Engine::UIAnimatorFlags& ready = start.AddComponent<Engine::UIAnimatorFlags>();
    ready.AddFlag("IsReady", Engine::UIAnimatorFlags::Motion::Pulse, 0.05f, 1.2f);
    ready.SetBool("IsReady", true);

    Engine::SceneObject& exit = UIFactory::Node(window.GetTransform(), "Exit", {0.5f, 0.0f}, {0.0f, 56.0f}, {260.0f, 88.0f});
    built.Exit = &UIFactory::Button(exit, "UI/ButtonSecondary", UIArt::Sky, "UI/Icons/Exit", "Exit", 38.0f);
    exit.AddComponent<UIExitButton>();

    // Goes on the window's root node once the logo and both buttons are in place beneath it.
    built.Window = &window.AddComponent<UIMenuWindow>();
    built.Coins = &BuildCoins(window.GetTransform());
    // Only the place is set here, 24 units in from the top right corner and 352 by 100 in size;
    // what fills it is named by UITemplateSlot::Rank.
    UITemplateSlot::Build(window.GetTransform(), "Rank", {1.0f, 1.0f}, {-24.0f, -24.0f}, {352.0f, 100.0f}, UITemplateSlot::Rank);
    return built;
}

} // namespace Framework::UI
