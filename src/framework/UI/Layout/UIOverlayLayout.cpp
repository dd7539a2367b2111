/*
 * Builds the load screen and the no-connection popup out of plain UI nodes. The load screen hangs
 * under a transform the caller passes in and so shares that canvas, while the popup makes its own
 * root object and canvas with a high sort order. In both, the pictures and labels come first and
 * the component that runs the screen is added last. Neither function hides what it builds, so a
 * caller that wants a screen closed at the start must do that itself.
 */
#include "framework/UI/Layout/UIOverlayLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Maps/LoadScreen.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UICanvasFit.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIRootLayout.h"
#include "framework/UI/Windows/NoConnectionPopup.h"

namespace Framework::UI
{
namespace
{
// Above every other canvas: nothing can be pressed while the game waits for the connection.
constexpr int PopupSortOrder = 100;
} // namespace

// The backdrop is filled by a generated gradient and needs no picture. The other pieces are placed
// from the middle of the screen with centred pivots, so a y offset is the height of a piece's
// centre above or below the middle.
Maps::LoadScreen& UIOverlayLayout::BuildLoadScreen(Engine::Transform& root)
{
    Engine::SceneObject& screen = UIFactory::Node(root, "LoadScreen");
    Engine::UIImage& backdrop = screen.AddComponent<Engine::UIImage>();
    backdrop.SetTexture(UIArt::Gradient({0.09f, 0.13f, 0.27f, 1.0f}, {0.42f, 0.12f, 0.16f, 1.0f}));
    Engine::Transform& inside = screen.GetTransform();

    Engine::SceneObject& coin = UIFactory::Node(inside, "Spinner", {0.5f, 0.5f}, {0.0f, 150.0f}, {120.0f, 120.0f});
    coin.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    // The coin takes no presses; they fall through to the backdrop.
    UIFactory::Picture(coin, "UI/Coin", UIArt::Gold).SetRaycastTarget(false);
    Engine::UIAnimatorFlags& spin = coin.AddComponent<Engine::UIAnimatorFlags>();
    // The motion is tied to the flag "Loading", which is switched on straight away, so the coin is
    // set turning without help from LoadScreen.
    spin.AddFlag("Loading", Engine::UIAnimatorFlags::Motion::Spin, 240.0f);
    spin.SetBool("Loading", true);

    Engine::SceneObject& loading = UIFactory::Node(inside, "Loading", {0.5f, 0.5f}, {0.0f, 60.0f}, {800.0f, 50.0f});
    loading.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Label(loading, "Get ready to climb", 36.0f, UIArt::Cream);
    // Centred at -20 and 110 high, the name reaches from 35 down to -75. Its top touches the lower
    // edge of the line above (60 - 25 = 35), and the bar starts at -140 + 28 = -112.
    Engine::SceneObject& name = UIFactory::Node(inside, "MapName", {0.5f, 0.5f}, {0.0f, -20.0f}, {1000.0f, 110.0f});
    name.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Engine::UIText& mapName = UIFactory::Label(name, "", 88.0f, UIArt::Amber, Engine::TextAnchor::MiddleCenter, true);

    Engine::SceneObject& bar = UIFactory::Node(inside, "Bar", {0.5f, 0.5f}, {0.0f, -140.0f}, {640.0f, 56.0f});
    bar.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Picture(bar, "UI/BarFrame", UIArt::NavyLight);
    Engine::SceneObject& fill = UIFactory::Node(bar.GetTransform(), "Fill");
    Engine::RectTransform& fillRect = *fill.GetComponent<Engine::RectTransform>();
    // Both anchors lie on the frame's left edge and span its height, and the size delta is zero,
    // so the fill starts with no width. The pivot on the left edge makes any width it is given
    // grow to the right.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    UIFactory::Picture(fill, "UI/BarFill", UIArt::Lava);
    // Added last because it takes pointers to the fill and the name label, which must exist by
    // then.
    return screen.AddComponent<Maps::LoadScreen>(&fillRect, &mapName);
}

NoConnectionPopup& UIOverlayLayout::BuildNoConnectionPopup()
{
    Engine::SceneObject& root = Engine::SceneObject::Create("PopupUI");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight});
    // 100 puts the popup over the settings canvas (60) and the pause canvas (50).
    canvas.SetSortOrder(PopupSortOrder);
    root.AddComponent<UICanvasFit>(glm::vec2(UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight),
                                   UIRootLayout::PortraitWidth);

    Engine::SceneObject& popup = UIFactory::Node(root.GetTransform(), "NoConnectionPopup");
    popup.AddComponent<Engine::UIImage>().SetColour({0.06f, 0.09f, 0.2f, 0.8f});
    Engine::SceneObject& panel = UIFactory::Node(popup.GetTransform(), "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 400.0f});
    panel.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Picture(panel, "UI/Panel", UIArt::Cream);
    Engine::SceneObject& icon = UIFactory::Node(panel.GetTransform(), "Icon", {0.5f, 1.0f}, {0.0f, -30.0f}, {130.0f, 130.0f});
    UIFactory::Picture(icon, "UI/Icons/NoConnection", UIArt::LavaRed).SetRaycastTarget(false);
    Engine::SceneObject& title = UIFactory::Node(panel.GetTransform(), "Title", {0.5f, 1.0f}, {0.0f, -170.0f}, {560.0f, 70.0f});
    UIFactory::Label(title, "No connection", 56.0f, UIArt::Navy).SetBold(true);
    Engine::SceneObject& line = UIFactory::Node(panel.GetTransform(), "Line", {0.5f, 1.0f}, {0.0f, -245.0f}, {540.0f, 110.0f});
    UIFactory::Label(line, "The game waits here until your device is online again.", 32.0f, UIArt::NavyLight)
        .SetWrap(true);
    return popup.AddComponent<NoConnectionPopup>();
}

} // namespace Framework::UI
