/*
 * Builds the shop window and the pieces of the main menu that belong with it: the shop button, the
 * worn skin's preview and the nickname field. The window has a model stage and a buy button on the
 * left, and tabs over two pages, skins and coins, on the right. Components are created in the
 * order they need each other: the model view, coins and buy button go into UIShopWindow, and the
 * tabs come after it because they hold a pointer to it. List entries are not made here; the scroll
 * list gets a function that builds one on demand.
 */
#include "framework/UI/Layout/UIShopLayout.h"

#include "engine/animation/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIContentSizeFitter.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIFocusOnShow.h"
#include "framework/UI/Layout/UIMenuLayout.h"
#include "framework/UI/Menu/UICurrentSkin.h"
#include "framework/UI/Menu/UINicknameInput.h"
#include "framework/UI/Shop/UIPreviewBuyButton.h"
#include "framework/UI/Shop/UISetShopPageButton.h"
#include "framework/UI/Shop/UIShopPage.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/Shop/UISkinModelView.h"
#include "framework/UI/Shop/UISkinShopPage.h"
#include "framework/UI/Shop/UISkinShopResizer.h"
#include "framework/UI/Shop/UISkinShopScroll.h"
#include "framework/UI/Shop/UISkinShopScrollItem.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/UIManager.h"
#include "framework/UI/Windows/UIMenuWindow.h"

namespace Framework::UI
{
namespace
{
using namespace Shop;

// An image in this colour is invisible but can still take presses, which is what the tabs use it
// for.
constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};
// Used for the entry itself and for the grid's cells, so the two cannot drift apart.
constexpr glm::vec2 ItemSize{176.0f, 214.0f};

// The animator controller the characters play: the models stand in its idle.
const Engine::AnimatorController* PreviewAnimator()
{
    // Takes the first controller found under "animation/", so with several of them the loading
    // order decides. The result is null when there is none, and the callers pass that on
    // unchecked.
    const std::vector<Engine::AnimatorController*> found =
        Engine::Runtime::Current().GetResources().LoadAll<Engine::AnimatorController>("animation/");
    return found.empty() ? nullptr : found.front();
}

// For objects that surely have a RectTransform, such as the nodes from UIFactory; the pointer is
// not checked.
Engine::RectTransform& Rect(Engine::SceneObject& object)
{
    return *object.GetComponent<Engine::RectTransform>();
}

// A widget spanning a share of its parent (anchors), less margins in reference units.
Engine::SceneObject& Area(Engine::Transform& parent, const char* name, const glm::vec2& from, const glm::vec2& to,
                          const glm::vec4& margins = glm::vec4(0.0f))
{
    Engine::SceneObject& area = UIFactory::Node(parent, name);
    Engine::RectTransform& rect = Rect(area);
    rect.SetAnchors(from, to);
    // The size shrinks by the sum of the margins (left, bottom, right, top), and the centre moves
    // by half their difference. For the pages, 12, 20, 24 and 200 give a size delta of (-36, -220)
    // and an offset of (-6, -90). This holds for a centred pivot, so a caller that moves the pivot
    // must set the offset again, as the tabs do.
    rect.SetSizeDelta({-(margins.x + margins.z), -(margins.y + margins.w)});
    rect.SetAnchoredPosition({(margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f});
    return area;
}

// Looks the menu up when the button is pressed, so the shop window can be built before the UI
// manager exists. Without a manager or a menu window the press does nothing.
void BackToMenu()
{
    UIManager* ui = UIManager::Instance();
    if (UIMenuWindow* menu = ui ? ui->MenuWindow() : nullptr)
    {
        menu->Show(false);
    }
}

// One entry of the list: the icon on a cream card, the name, the price tag and the "worn" ribbon.
UISkinShopScrollItem& BuildItem(Engine::Transform& content, UIShopWindow* window)
{
    // The size and the top-left anchor are a starting point; once the entry is in the list, the
    // grid places it.
    Engine::SceneObject& item = UIFactory::Node(content, "Item", {0.0f, 1.0f}, {0.0f, 0.0f}, ItemSize);
    UISkinShopScrollItem::Parts parts;
    parts.BackgroundImage = &UIFactory::Picture(item, "UI/Panel", UIArt::Cream, 0.6f);
    // The button sits on the card itself. The icon, the tag and the ribbon do not take presses, so
    // a press on them reaches the card.
    item.AddComponent<Engine::UIButton>();

    Engine::SceneObject& icon = UIFactory::Node(item.GetTransform(), "Icon", {0.5f, 1.0f}, {0.0f, -10.0f}, {132.0f, 132.0f});
    parts.IconImage = &icon.AddComponent<Engine::UIImage>();
    parts.IconImage->SetRaycastTarget(false);
    parts.IconImage->SetPreserveAspect(true);

    Engine::SceneObject& name = UIFactory::Node(item.GetTransform(), "Name", {0.5f, 0.0f}, {0.0f, 50.0f}, {166.0f, 30.0f});
    parts.NameText = &UIFactory::Label(name, "", 22.0f, UIArt::Navy);
    parts.NameText->SetBold(true);

    Engine::SceneObject& tag = UIFactory::Node(item.GetTransform(), "Price", {0.5f, 0.0f}, {0.0f, 10.0f}, {136.0f, 38.0f});
    UIFactory::Picture(tag, "UI/PanelDark", UIArt::Navy, 0.4f).SetRaycastTarget(false);
    Engine::SceneObject& coin = UIFactory::Node(tag.GetTransform(), "Coin", {0.0f, 0.5f}, {6.0f, 0.0f}, {30.0f, 30.0f});
    UIFactory::Picture(coin, "UI/Coin", UIArt::Gold).SetRaycastTarget(false);
    Engine::SceneObject& price = UIFactory::Node(tag.GetTransform(), "Value");
    // The left margin of 40 clears the coin, which ends at 6 + 30 = 36.
    Rect(price).Stretch({40.0f, 0.0f, 8.0f, 0.0f});
    parts.PriceText = &UIFactory::Label(price, "", 24.0f, UIArt::Glow, Engine::TextAnchor::MiddleLeft);
    parts.PriceText->SetBold(true);
    parts.PriceObject = &tag;

    // Same place and size as the price tag and built after it, so the ribbon covers the tag if
    // both are active. Both objects go to the entry's component, which can switch them separately.
    Engine::SceneObject& worn = UIFactory::Node(item.GetTransform(), "Selected", {0.5f, 0.0f}, {0.0f, 10.0f}, {136.0f, 38.0f});
    UIFactory::Picture(worn, "UI/ButtonPrimary", UIArt::Lava, 0.4f).SetRaycastTarget(false);
    Engine::SceneObject& wornText = UIFactory::Node(worn.GetTransform(), "Caption");
    UIFactory::Label(wornText, "Worn", 24.0f, UIArt::White, Engine::TextAnchor::MiddleCenter, true);
    parts.SelectedObject = &worn;

    return item.AddComponent<UISkinShopScrollItem>(parts, window);
}

// A tab: the lit face while its page is open, the plain one otherwise.
void BuildTab(Engine::Transform& parent, const char* name, const char* caption, ShopPage page, float x, UIShopWindow* window)
{
    // Both faces are built complete, each with its own caption, and given to UISetShopPageButton
    // as objects to switch between. The tab object itself stays active whichever face is shown.
    Engine::SceneObject& tab = UIFactory::Node(parent, name, {0.5f, 1.0f}, {x, -4.0f}, {210.0f, 68.0f});
    Engine::UIImage& hit = tab.AddComponent<Engine::UIImage>();
    // The faces take no presses, so this unseen image is what makes the whole tab pressable.
    hit.SetColour(Clear);
    tab.AddComponent<Engine::UIButton>();
    Engine::SceneObject& active = UIFactory::Node(tab.GetTransform(), "Active");
    UIFactory::Picture(active, "UI/ButtonPrimary", UIArt::Lava, 0.6f).SetRaycastTarget(false);
    UIFactory::Label(UIFactory::Node(active.GetTransform(), "Caption"), caption, 32.0f, UIArt::White,
                     Engine::TextAnchor::MiddleCenter, true);
    Engine::SceneObject& inactive = UIFactory::Node(tab.GetTransform(), "Inactive");
    UIFactory::Picture(inactive, "UI/PanelDark", UIArt::NavyLight, 0.6f).SetRaycastTarget(false);
    UIFactory::Label(UIFactory::Node(inactive.GetTransform(), "Caption"), caption, 32.0f, UIArt::Cream,
                     Engine::TextAnchor::MiddleCenter);
    tab.AddComponent<UISetShopPageButton>(page, window, &active, &inactive);
    // Keys and pads start on the first tab; the arrows go on from there to the list.
    if (page == ShopPage::PlayerCharacters)
    {
        tab.AddComponent<UIFocusOnShow>();
    }
}

UIPreviewBuyButton& BuildBuyButton(Engine::Transform& parent)
{
    Engine::SceneObject& buy = UIFactory::Node(parent, "Buy", {0.5f, 0.0f}, {0.0f, 24.0f}, {300.0f, 96.0f});
    Engine::UIButton& button = UIFactory::Button(buy, "UI/ButtonPrimary", UIArt::Lava, "UI/Coin", "0", 40.0f);
    // The price label is found by the name "Face" among the button's descendants, so that name
    // must match the one UIFactory::Button gives its caption. If nothing is found, the component
    // gets a null label.
    Engine::Transform* caption = buy.GetTransform().FindDeep("Face");
    Engine::UIText* price = caption ? caption->Owner().GetComponent<Engine::UIText>() : nullptr;
    return buy.AddComponent<UIPreviewBuyButton>(&button, price);
}

// A page of fixed text that keeps no pointers to its widgets. The coin amounts are written into
// the string, so a change to the rewards has to be repeated here.
void BuildCoinsPage(Engine::Transform& pages)
{
    Engine::SceneObject& page = UIFactory::Node(pages, "CoinsPage");
    Engine::SceneObject& card = Area(page.GetTransform(), "Card", {0.0f, 0.0f}, {1.0f, 1.0f}, {14.0f, 0.0f, 14.0f, 0.0f});
    UIFactory::Picture(card, "UI/PanelDark", UIArt::Navy, 0.8f);
    Engine::SceneObject& stack = UIFactory::Node(card.GetTransform(), "CoinStack", {0.5f, 1.0f}, {0.0f, -28.0f}, {120.0f, 120.0f});
    UIFactory::Picture(stack, "UI/CoinStack", UIArt::Gold).SetRaycastTarget(false);
    // The top margin of 170 keeps the text below the coin stack, which ends at 28 + 120 = 148.
    Engine::SceneObject& text = Area(card.GetTransform(), "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {30.0f, 24.0f, 30.0f, 170.0f});
    Engine::UIText& label = text.AddComponent<Engine::UIText>();
    label.SetText("Win a match: <color=#FFD76A><b>200</b></color> coins\nLose one: <color=#FFD76A><b>100</b></color> "
                  "coins\nThe gifts in the menu bring more from time to time.");
    label.SetFontSize(30.0f);
    label.SetColour(UIArt::Cream);
    label.SetAlignment(Engine::TextAnchor::UpperCenter);
    label.SetRaycastTarget(false);
    page.AddComponent<UIShopPage>(ShopPage::Coins);
}
} // namespace

// Leaves the window active; hiding it is up to the code that shows the screens.
UIShopWindow& UIShopLayout::BuildShopWindow(Engine::Transform& menuUI)
{
    Engine::SceneObject& window = UIFactory::Node(menuUI, "ShopWindow");
    Engine::UIImage& backdrop = window.AddComponent<Engine::UIImage>();
    // The menu's dusk, a shade darker so the cards stand out.
    backdrop.SetTexture(UIArt::Gradient({0.07f, 0.1f, 0.22f, 1.0f}, {0.42f, 0.13f, 0.18f, 1.0f}));

    Engine::SceneObject& back = UIFactory::Node(window.GetTransform(), "Back", {0.0f, 1.0f}, {24.0f, -22.0f}, {88.0f, 88.0f});
    UIFactory::RoundButton(back, "UI/Icons/Back").OnClick().AddListener(&BackToMenu);
    Engine::SceneObject& title = UIFactory::Node(window.GetTransform(), "Title", {0.0f, 1.0f}, {128.0f, -22.0f}, {260.0f, 88.0f});
    UIFactory::Label(title, "Shop", 60.0f, UIArt::Amber, Engine::TextAnchor::MiddleLeft, true);
    UICoins& coins = UIMenuLayout::BuildCoins(window.GetTransform());
    // Moves the shared coin counter to this window's corner. Once the pivot is centred, it covers
    // 28 to 328 in from the right edge and 24 to 108 down from the top.
    coins.GetComponent<Engine::RectTransform>()->Place({1.0f, 1.0f}, {-178.0f, -66.0f}, {300.0f, 84.0f});
    coins.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});

    // The model's stage at the left, the pages' content at the right.
    Engine::SceneObject& stage = Area(window.GetTransform(), "Stage", {0.0f, 0.0f}, {0.36f, 1.0f}, {24.0f, 130.0f, 12.0f, 130.0f});
    UIFactory::Picture(stage, "UI/PanelDark", UIArt::Navy, 0.8f).SetColour({1.0f, 1.0f, 1.0f, 0.55f});
    Engine::SceneObject& model = Area(stage.GetTransform(), "Model", {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 8.0f, 8.0f, 8.0f});
    // This view's position and the one in the menu differ by 60 along x at the same StudioDepth,
    // so the two models do not stand in the same spot. A further view needs its own position.
    UISkinModelView& view = model.AddComponent<UISkinModelView>(glm::vec3(0.0f, StudioDepth, 0.0f));
    UISkinShopResizer& resizer = view.Container()->Owner().AddComponent<UISkinShopResizer>();
    // The picture already fits its widget; only wide screens make the figure a little smaller.
    resizer.m_MaxScale = 1.0f;
    // Called after the cap is set, so that the first sizing already works with it.
    resizer.Resize();
    UIPreviewBuyButton& buy = BuildBuyButton(window.GetTransform());
    Engine::RectTransform& buyRect = Rect(buy.Owner());
    // Replaces the fixed width of 300 with a share of the window. The range 0.05 to 0.31 has its
    // middle at 0.18, as does the stage's 0 to 0.36, so the button stays centred under the model
    // at any width.
    buyRect.SetAnchors({0.05f, 0.0f}, {0.31f, 0.0f});
    buyRect.SetPivot({0.5f, 0.0f});
    buyRect.SetSizeDelta({0.0f, 96.0f});
    buyRect.SetAnchoredPosition({0.0f, 22.0f});

    Engine::SceneObject& pages = Area(window.GetTransform(), "Pages", {0.36f, 0.0f}, {1.0f, 1.0f}, {12.0f, 20.0f, 24.0f, 200.0f});
    Engine::SceneObject& tabs = Area(window.GetTransform(), "Tabs", {0.36f, 1.0f}, {1.0f, 1.0f}, {12.0f, 0.0f, 24.0f, 120.0f});
    // Turns the area into a strip of fixed height hung from the top. The values -36 and -6 repeat
    // what Area worked out from the side margins 12 and 24, which keeps the strip in line with the
    // pages. It ends at 118 + 76 = 194, just above the pages' top at 200.
    Rect(tabs).SetSizeDelta({-36.0f, 76.0f});
    Rect(tabs).SetPivot({0.5f, 1.0f});
    Rect(tabs).SetAnchoredPosition({-6.0f, -118.0f});

    // The skins page: a list that scrolls up and down, as many columns as fit.
    Engine::SceneObject& skins = UIFactory::Node(pages.GetTransform(), "SkinsPage");
    Engine::SceneObject& list = UIFactory::Node(skins.GetTransform(), "List");
    list.AddComponent<Engine::UIImage>().SetColour({0.05f, 0.07f, 0.16f, 0.35f});
    Engine::UIScrollView& scroll = list.AddComponent<Engine::UIScrollView>();
    scroll.SetHorizontal(false);
    Engine::SceneObject& content = UIFactory::Node(list.GetTransform(), "Content");
    Engine::RectTransform& contentRect = Rect(content);
    // Anchored along the top edge with the pivot there too, so the content keeps the list's width
    // and grows downwards as entries are added.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, 0.0f});
    Engine::UIGridLayout& grid = content.AddComponent<Engine::UIGridLayout>();
    grid.SetCellSize(ItemSize);
    grid.SetSpacing({14.0f, 14.0f});
    grid.SetPadding({14.0f, 14.0f, 14.0f, 14.0f});
    grid.SetChildAlignment(Engine::TextAnchor::UpperCenter);
    Engine::UIContentSizeFitter& fit = content.AddComponent<Engine::UIContentSizeFitter>();
    // The width is left to the anchors and the height follows the grid. On a canvas 1280 wide the
    // pages get 0.64 * 1280 - 36 = 783, less 28 of padding is 755, and four columns need 4 * 176 +
    // 3 * 14 = 746, so four fit and a fifth does not.
    fit.SetHorizontalFit(Engine::UIContentSizeFitter::FitMode::Unconstrained);
    fit.SetVerticalFit(Engine::UIContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&contentRect);

    // The entries find the window through the UI manager.
    auto itemTemplate = [](Engine::Transform& under) -> UISkinShopScrollItem& { return BuildItem(under, nullptr); };
    // The template captures nothing, so it stays usable after this function has returned.
    UISkinShopScroll& skinList = skins.AddComponent<UISkinShopScroll>(itemTemplate, &contentRect);
    skins.AddComponent<UISkinShopPage>(ShopPage::PlayerCharacters, &skinList, &buy, PreviewAnimator());
    BuildCoinsPage(pages.GetTransform());

    // The view, the buy button and the coins must exist by now, while the tabs below need the
    // finished window.
    UIShopWindow& shop = window.AddComponent<UIShopWindow>(view.Container(), &buy, &coins);
    // The tabs are centred 115 to either side of the middle and are 210 wide, which leaves a gap
    // of 20 between them.
    BuildTab(tabs.GetTransform(), "SkinsTab", "Skins", ShopPage::PlayerCharacters, -115.0f, &shop);
    BuildTab(tabs.GetTransform(), "CoinsTab", "Coins", ShopPage::Coins, 115.0f, &shop);
    return shop;
}

// Places the pieces around the menu's mid-height, on the right and left edges. The shop window
// must already be built, because the menu's button opens it.
void UIShopLayout::BuildMenuPieces(Engine::Transform& menuWindow, UIShopWindow& shop)
{
    // The right-hand column: the shop at the top.
    Engine::SceneObject& open = UIFactory::Node(menuWindow, "Shop", {1.0f, 0.5f}, {-28.0f, 150.0f}, {220.0f, 90.0f});
    UIFactory::Button(open, "UI/ButtonSecondary", UIArt::Sky, "UI/Icons/Shop", "Shop", 38.0f);
    // The same component as on the tabs, here without the two faces, as this button has no open or
    // closed look.
    open.AddComponent<UISetShopPageButton>(ShopPage::PlayerCharacters, &shop);

    // The left third: the worn skin over the nickname. Hung from the middle, so a tall phone puts
    // them under the logo.
    Engine::SceneObject& preview = UIFactory::Node(menuWindow, "CurrentSkin", {0.0f, 0.5f}, {28.0f, 240.0f}, {310.0f, 420.0f});
    // With the pivot at the top left, the offsets on this side are top edges. The preview runs
    // from 240 down to 240 - 420 = -180, the nickname field from -194 to -264, and the reason line
    // starts at -268. Changing one height means moving the pieces under it.
    Rect(preview).SetPivot({0.0f, 1.0f});
    UIFactory::Picture(preview, "UI/PanelDark", UIArt::Navy, 0.8f).SetColour({1.0f, 1.0f, 1.0f, 0.45f});
    Engine::SceneObject& model = Area(preview.GetTransform(), "Model", {0.0f, 0.0f}, {1.0f, 1.0f}, {6.0f, 6.0f, 6.0f, 6.0f});
    UISkinModelView& view = model.AddComponent<UISkinModelView>(glm::vec3(60.0f, StudioDepth, 0.0f));
    preview.AddComponent<UICurrentSkin>(view.Container(), PreviewAnimator());

    Engine::SceneObject& field = UIFactory::Node(menuWindow, "Nickname", {0.0f, 0.5f}, {28.0f, -194.0f}, {310.0f, 70.0f});
    Rect(field).SetPivot({0.0f, 1.0f});
    UIFactory::Picture(field, "UI/Panel", UIArt::Cream, 0.6f);
    Engine::UIInputField& input = field.AddComponent<Engine::UIInputField>();
    // A name wider than the field is cut at its edges, not drawn across the menu.
    Engine::SceneObject& clip = UIFactory::Node(field.GetTransform(), "Clip");
    Rect(clip).Stretch({16.0f, 4.0f, 16.0f, 0.0f});
    // With both directions off nothing scrolls; the view serves only to cut off what sticks out.
    Engine::UIScrollView& cut = clip.AddComponent<Engine::UIScrollView>();
    cut.SetHorizontal(false);
    cut.SetVertical(false);
    Engine::SceneObject& typed = UIFactory::Node(clip.GetTransform(), "Text");
    Rect(typed).Stretch({4.0f, 0.0f, 4.0f, 0.0f});
    Engine::UIText& typedText = UIFactory::Label(typed, "", 34.0f, UIArt::Navy, Engine::TextAnchor::MiddleLeft);
    // Tags typed into a name, such as <b>, show as plain characters and do not style the text.
    typedText.SetRichText(false);
    input.SetTextComponent(&typedText);
    Engine::SceneObject& hint = UIFactory::Node(field.GetTransform(), "Placeholder");
    // The left margin of 20 equals the clip's 16 and the text's 4, so the hint starts exactly
    // where typed letters do.
    Rect(hint).Stretch({20.0f, 4.0f, 20.0f, 0.0f});
    input.SetPlaceholder(&UIFactory::Label(hint, "Nickname", 34.0f, {0.11f, 0.16f, 0.29f, 0.45f}, Engine::TextAnchor::MiddleLeft));
    // A hard stop well past the name's limit, so an over-long name is still seen and refused.
    input.SetCharacterLimit(UINicknameInput::MaxLength * 2);
    Engine::SceneObject& reason = UIFactory::Node(menuWindow, "NicknameReason", {0.0f, 0.5f}, {28.0f, -268.0f}, {310.0f, 40.0f});
    Rect(reason).SetPivot({0.0f, 1.0f});
    Engine::UIText& reasonText = UIFactory::Label(reason, "", 26.0f, UIArt::Glow, Engine::TextAnchor::MiddleLeft);
    reasonText.SetBold(true);
    field.AddComponent<UINicknameInput>(&input, &reasonText);
    // Hidden after UINicknameInput has its pointer to the label, so the line takes no part in the
    // menu until it is activated.
    reason.SetActive(false);
}

// The window comes first because the menu pieces take a reference to it. The two go under
// different parents: the shop under the menu's root, the pieces inside the menu window.
UIShopWindow& UIShopLayout::Build(Engine::Transform& menuUI, Engine::Transform& menuWindow)
{
    UIShopWindow& shop = BuildShopWindow(menuUI);
    BuildMenuPieces(menuWindow, shop);
    return shop;
}

} // namespace Framework::UI
