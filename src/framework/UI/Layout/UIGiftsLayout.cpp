/*
 * Builds the gifts popup and the menu button that goes with it. The popup gets a root object and
 * canvas of its own, apart from the menu's, while the button is a child of the menu window and
 * holds a pointer to the popup, so the popup has to come first. Rows are not built here directly:
 * the popup receives a template for them, kept in the engine's resources under a fixed name, along
 * with its own copy of the gift list. Rows and button both carry a waiting and a ready half, and
 * the component on each is given both to switch between.
 */
#include "framework/UI/Layout/UIGiftsLayout.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIVerticalLayout.h"
#include "framework/Gifts/GiftList.h"
#include "framework/UI/Gifts/UIGiftButton.h"
#include "framework/UI/Gifts/UIGiftListItem.h"
#include "framework/UI/Gifts/UIGiftListPopup.h"
#include "framework/UI/Gifts/UIGiftTimer.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UICanvasFit.h"
#include "framework/UI/Layout/UICloseOnBack.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIFocusOnShow.h"
#include "framework/UI/Layout/UIRootLayout.h"
#include "framework/UI/Windows/UIMenuWindow.h"

namespace Framework::UI
{
namespace
{
// The list's area is 616 - 36 - 116 = 464 units high, and five rows need 5 * 84 + 4 * 10 = 460. A
// sixth row or a taller one needs a taller panel.
constexpr float RowHeight = 84.0f;
constexpr float RowSpacing = 10.0f;
constexpr glm::vec2 PanelSize{700.0f, 616.0f};

using Engine::TextAnchor;

// A row of the popup: the countdown while the gift waits, then its picture, title and Collect.
void BuildItem(Engine::SceneObject& row)
{
    // The rectangle gets no size of its own: the popup's column controls its children's width and
    // height and reads the preferred height set next.
    row.AddComponent<Engine::RectTransform>();
    row.AddComponent<Engine::UILayoutElement>().SetPreferredHeight(RowHeight);
    UIFactory::Picture(row, "UI/PanelDark", UIArt::Navy, 0.6f).SetRaycastTarget(false);

    Gifts::UIGiftListItem::Parts parts;
    // The waiting and the ready half each fill the whole row and overlap. Both are built active,
    // and UIGiftListItem receives the two parents.
    Engine::SceneObject& waiting = UIFactory::Node(row.GetTransform(), "NotReady");
    Engine::SceneObject& box =
        UIFactory::Node(waiting.GetTransform(), "Icon", {0.0f, 0.5f}, {18.0f, 0.0f}, {60.0f, 60.0f});
    UIFactory::Picture(box, "UI/Icons/Gift", UIArt::Sky).SetRaycastTarget(false);
    Engine::SceneObject& next = UIFactory::Node(waiting.GetTransform(), "Caption");
    // The left inset clears the icon, which ends at 18 + 60 = 78.
    next.GetComponent<Engine::RectTransform>()->Stretch({96.0f, 0.0f, 170.0f, 0.0f});
    UIFactory::Label(next, "Ready in", 32.0f, UIArt::Cream, TextAnchor::MiddleLeft);
    Engine::SceneObject& time =
        UIFactory::Node(waiting.GetTransform(), "Timer", {1.0f, 0.5f}, {-24.0f, 0.0f}, {150.0f, 60.0f});
    Engine::UIText& timeLabel =
        UIFactory::Label(time, "00:00", 40.0f, UIArt::Glow, TextAnchor::MiddleRight, true);
    // The timer component sits on the countdown's object inside the waiting half, so it is
    // deactivated along with that half.
    parts.Timer = &time.AddComponent<Gifts::UIGiftTimer>(&timeLabel);
    parts.NotReadyParent = &waiting;

    Engine::SceneObject& ready = UIFactory::Node(row.GetTransform(), "Ready");
    Engine::SceneObject& icon =
        UIFactory::Node(ready.GetTransform(), "Icon", {0.0f, 0.5f}, {14.0f, 0.0f}, {68.0f, 68.0f});
    // Left without a picture, since one template serves every gift. Keeping the aspect stops
    // pictures that are not square from being stretched into the 68 by 68 box.
    Engine::UIImage& iconImage = icon.AddComponent<Engine::UIImage>();
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    parts.IconImage = &iconImage;
    Engine::SceneObject& title = UIFactory::Node(ready.GetTransform(), "Title");
    // Leaves the right 220 units free: Collect takes 196 and its 12 unit margin, which makes 208,
    // so a gap of 12 remains.
    title.GetComponent<Engine::RectTransform>()->Stretch({96.0f, 0.0f, 220.0f, 0.0f});
    parts.TitleText = &UIFactory::Label(title, "", 34.0f, UIArt::White, TextAnchor::MiddleLeft, true);
    Engine::SceneObject& collect =
        UIFactory::Node(ready.GetTransform(), "Collect", {1.0f, 0.5f}, {-12.0f, 2.0f}, {196.0f, 68.0f});
    parts.CollectButton = &UIFactory::Button(collect, "UI/ButtonPrimary", UIArt::Lava, "", "Collect", 34.0f);
    Engine::UIAnimatorFlags& pulse = collect.AddComponent<Engine::UIAnimatorFlags>();
    // The pulse runs from the start and needs no switching, because the button can be seen only
    // while the ready half is active.
    pulse.AddFlag("IsReady", Engine::UIAnimatorFlags::Motion::Pulse, 0.05f, 1.0f);
    pulse.SetBool("IsReady", true);
    parts.ReadyParent = &ready;

    // Comes last, when every entry of the parts has been filled in.
    row.AddComponent<Gifts::UIGiftListItem>(parts);
}

// Registers the row template on first use and finds it by name afterwards, so building the popup
// again reuses it. A template already registered under that name is used in place of BuildItem.
// The resources own it, and the popup keeps only its address.
const Engine::Template& ItemTemplate()
{
    Engine::Resources& resources = Engine::Runtime::Current().GetResources();
    if (const auto* known = resources.Load<Engine::Template>(UIGiftsLayout::ItemTemplate))
    {
        return *known;
    }
    // Ownership moves into the resources with this call, so the template is loaded back by name to
    // get a reference to it.
    resources.Register(UIGiftsLayout::ItemTemplate,
                       std::make_unique<Engine::Template>("GiftItem", &BuildItem));
    return *resources.Load<Engine::Template>(UIGiftsLayout::ItemTemplate);
}

// The order of creation sets what lies over what: backdrop, then panel, then the panel's title,
// list and close button.
Gifts::UIGiftListPopup& BuildPopup()
{
    Engine::SceneObject& root = Engine::SceneObject::Create("GiftsUI");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight});
    // The popup is drawn from a separate canvas, so its place relative to the menu depends on this
    // order and not on the object tree.
    canvas.SetSortOrder(UIGiftsLayout::PopupSortOrder);
    root.AddComponent<UICanvasFit>(glm::vec2(UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight),
                                   UIRootLayout::PortraitWidth);

    // The dimmed backdrop takes every press, so nothing under the popup is reached while it is up.
    Engine::SceneObject& popup = UIFactory::Node(root.GetTransform(), "GiftPopup");
    popup.AddComponent<Engine::UIImage>().SetColour({0.06f, 0.09f, 0.2f, 0.78f});
    Engine::SceneObject& panel =
        UIFactory::Node(popup.GetTransform(), "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, PanelSize);
    panel.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Picture(panel, "UI/Panel", UIArt::Cream);
    Engine::SceneObject& title =
        UIFactory::Node(panel.GetTransform(), "Title", {0.5f, 1.0f}, {0.0f, -22.0f}, {500.0f, 76.0f});
    UIFactory::Label(title, "Gifts", 60.0f, UIArt::Navy).SetBold(true);

    Engine::SceneObject& list = UIFactory::Node(panel.GetTransform(), "Content");
    // The top inset of 116 clears the title, which ends 22 + 76 = 98 units below the panel's edge.
    list.GetComponent<Engine::RectTransform>()->Stretch({28.0f, 36.0f, 28.0f, 116.0f});
    Engine::UIVerticalLayout& column = list.AddComponent<Engine::UIVerticalLayout>();
    column.SetSpacing(RowSpacing);
    column.SetControlChildSizeAcross(true);
    column.SetControlChildSizeAlong(true);
    column.SetChildAlignment(TextAnchor::UpperCenter);

    // Find may return null when there is no gift list; the popup then starts with an empty one.
    // Otherwise it gets a copy of its own, as the entries are unique pointers that cannot be
    // shared with the shipped list.
    const Framework::Gifts::GiftList* shipped = Framework::Gifts::GiftList::Find();
    auto& component = popup.AddComponent<Gifts::UIGiftListPopup>(
        shipped ? shipped->Copy() : std::vector<std::unique_ptr<Framework::Gifts::GiftData>>{},
        &ItemTemplate(), list.GetComponent<Engine::RectTransform>());

    // The close action is stored in two places, the button's listeners and UICloseOnBack, so it
    // captures a Ref and checks it on each call instead of holding on to a bare reference.
    Engine::Ref<Gifts::UIGiftListPopup> closing(&component);
    auto close = [closing]
    {
        if (Gifts::UIGiftListPopup* shown = closing.Get())
        {
            shown->Hide();
        }
    };
    Engine::SceneObject& closeButton =
        UIFactory::Node(panel.GetTransform(), "Close", {1.0f, 1.0f}, {-18.0f, -18.0f}, {84.0f, 84.0f});
    UIFactory::RoundButton(closeButton, "UI/Icons/Close").OnClick().AddListener(close);
    // Keys and the pad work the popup, not the menu under it.
    closeButton.AddComponent<UIFocusOnShow>();
    // Added to the popup object and not to the canvas root, so that it listens for back only while
    // the popup itself is active.
    popup.AddComponent<UICloseOnBack>(close);
    return component;
}

// Put together by hand instead of with UIFactory::Button, because the caption's place is shared by
// a countdown and a ready text that take turns.
Gifts::UIGiftButton& BuildButton(Engine::Transform& menuWindow, Gifts::UIGiftListPopup& popup)
{
    Engine::SceneObject& object =
        UIFactory::Node(menuWindow, "Gifts", {1.0f, 0.5f}, {-24.0f, 40.0f}, {220.0f, 90.0f});
    // The pivot is the middle of the right edge, so the button keeps 24 units to the window's side
    // whatever its width.
    object.GetComponent<Engine::RectTransform>()->SetPivot({1.0f, 0.5f});
    UIFactory::Picture(object, "UI/ButtonSecondary", UIArt::Sky);
    object.AddComponent<Engine::UIButton>();
    Engine::SceneObject& icon =
        UIFactory::Node(object.GetTransform(), "Icon", {0.0f, 0.5f}, {18.0f, 5.0f}, {58.0f, 58.0f});
    UIFactory::Picture(icon, "UI/Icons/Gift", UIArt::White).SetRaycastTarget(false);

    Engine::SceneObject& waiting = UIFactory::Node(object.GetTransform(), "NotReady");
    // Same insets as the ready text below, so the two swap without a jump. The left 84 clears the
    // icon, which ends at 18 + 58 = 76, and the bottom 5 lifts the text off the face's lip.
    waiting.GetComponent<Engine::RectTransform>()->Stretch({84.0f, 5.0f, 14.0f, 0.0f});
    Engine::UIText& countdown =
        UIFactory::Label(waiting, "00:00", 38.0f, UIArt::White, TextAnchor::MiddleCenter, true);
    auto& timer = waiting.AddComponent<Gifts::UIGiftTimer>(&countdown);

    Engine::SceneObject& ready = UIFactory::Node(object.GetTransform(), "Ready");
    ready.GetComponent<Engine::RectTransform>()->Stretch({84.0f, 5.0f, 14.0f, 0.0f});
    UIFactory::Label(ready, "Open!", 40.0f, UIArt::Glow, TextAnchor::MiddleCenter, true);

    Engine::UIAnimatorFlags& flags = object.AddComponent<Engine::UIAnimatorFlags>();
    // Uses the name UIGiftButton declares, so the two cannot drift apart. Unlike the pulse on
    // Collect, this flag is not raised here.
    flags.AddFlag(Gifts::UIGiftButton::ReadyFlag, Engine::UIAnimatorFlags::Motion::Pulse, 0.08f, 0.9f);
    return object.AddComponent<Gifts::UIGiftButton>(&popup, &timer, &ready, &waiting);
}
} // namespace

// Both pointers in the result refer to components owned by the scene. The popup's root is not a
// child of menuWindow, so removing the menu window does not by itself remove the popup.
UIGiftsLayout::Built UIGiftsLayout::Build(UIMenuWindow& menuWindow)
{
    Built built;
    built.Popup = &BuildPopup();
    built.Button = &BuildButton(menuWindow.GetTransform(), *built.Popup);
    return built;
}

} // namespace Framework::UI
