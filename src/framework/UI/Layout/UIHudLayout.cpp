/*
 * Builds the match screen's HUD as a tree of nodes under one root and wires its components
 * together. The coin counter is made before the power-up buttons because each button is handed it.
 * The buttons' rectangles are collected in slot order and passed, with the block and the coin
 * slot, to the arrangement on the HUD's root, which from then on decides where they go. The
 * positions given here to the block, the buttons and the coins are therefore only starting values.
 * The off-screen indicators share one template, which is registered as a resource the first time
 * it is needed.
 */
#include "framework/UI/Layout/UIHudLayout.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Input/UITouchButton.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIHudArrangement.h"
#include "framework/UI/Monitors/Indicator.h"
#include "framework/UI/Monitors/OffScreenIndicator.h"
#include "framework/UI/Monitors/UIInteractButton.h"
#include "framework/UI/Powerups/UIPowerUpButton.h"
#include "framework/UI/Powerups/UIPowerUpTimer.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/UILavaTimer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Framework::UI
{
namespace
{
// One power-up: Kind is handed to the button's component, and Picture is the path of its image.
// The entry's index sets both the button's number and its cell in the block.
struct PowerUpSlot
{
    const char* Kind;
    const char* Picture;
};

// In the order of the named buttons "PowerUp1" to "PowerUp7" (keys 1 to 7).
constexpr std::array<PowerUpSlot, 7> Slots{{
    {"Game.PowerUps.Bat", "UI/PowerUps/Bat"},
    {"Game.PowerUps.Booster", "UI/PowerUps/Booster"},
    {"Game.PowerUps.Fishing", "UI/PowerUps/FishingRod"},
    {"Game.PowerUps.Freezing", "UI/PowerUps/Freezing"},
    {"Game.PowerUps.Invisibility", "UI/PowerUps/Invisibility"},
    {"Game.PowerUps.Lightning", "UI/PowerUps/Lightning"},
    {"Game.PowerUps.Shield", "UI/PowerUps/Shield"},
}};

// The alpha of 0.62 lets the power-up's picture show through the shade.
constexpr glm::vec4 Shade{0.106f, 0.165f, 0.290f, 0.62f};

// For pictures that are only decoration: with raycasts off they don't take a press meant for the
// button beneath. Images that must be pressed call UIFactory::Picture directly. The image is
// returned so that a caller can go on to set its border or colour.
Engine::UIImage& Picture(Engine::SceneObject& object, std::string_view path, const glm::vec4& fallback)
{
    Engine::UIImage& image = UIFactory::Picture(object, path, fallback);
    image.SetRaycastTarget(false);
    return image;
}

void BuildLavaTimer(Engine::Transform& hud)
{
    Engine::SceneObject& timer = UIFactory::Node(hud, "LavaTimer", {0.5f, 1.0f}, {0.0f, -16.0f}, {230.0f, 84.0f});
    Picture(timer, "UI/PanelDark", UIArt::Navy);
    Engine::SceneObject& icon = UIFactory::Node(timer.GetTransform(), "Icon", {0.0f, 0.5f}, {12.0f, 2.0f}, {60.0f, 60.0f});
    Picture(icon, "UI/Icons/Lava", UIArt::Lava);
    Engine::SceneObject& value = UIFactory::Node(timer.GetTransform(), "Value");
    // The inset of 78 at the left starts the digits just past the icon, which ends at 12 + 60 =
    // 72.
    value.GetComponent<Engine::RectTransform>()->Stretch({78.0f, 6.0f, 14.0f, 0.0f});
    Engine::UIText& label = UIFactory::Label(value, "00:00", 50.0f, UIArt::White, Engine::TextAnchor::MiddleCenter, true);
    timer.AddComponent<UILavaTimer>(&label);
}

// Returns the outer slot, not the counter inside it. The arrangement places the slot, while
// UICoins sits on the counter, so the two never write to the same rectangle.
Engine::SceneObject& BuildCoins(Engine::Transform& hud)
{
    // The counter sits inside a slot that the arrangement moves, so its own bump keeps its place.
    Engine::SceneObject& slot = UIFactory::Node(hud, "Coins", {1.0f, 1.0f}, {-20.0f, -284.0f}, {200.0f, 60.0f});
    Engine::SceneObject& counter = UIFactory::Node(slot.GetTransform(), "Counter");
    Engine::UIImage& background = UIFactory::Picture(counter, "UI/PanelDark", UIArt::Navy, 0.6f);
    background.SetRaycastTarget(false);
    Engine::SceneObject& coin = UIFactory::Node(counter.GetTransform(), "Coin", {0.0f, 0.5f}, {8.0f, 2.0f}, {48.0f, 48.0f});
    Picture(coin, "UI/Coin", UIArt::Gold);
    Engine::SceneObject& value = UIFactory::Node(counter.GetTransform(), "Value");
    value.GetComponent<Engine::RectTransform>()->Stretch({64.0f, 4.0f, 14.0f, 0.0f});
    Engine::UIText& label = UIFactory::Label(value, "0", 34.0f, UIArt::White, Engine::TextAnchor::MiddleLeft);
    label.SetBold(true);
    // The last argument is the "+" button, which the menu's counter has and this one goes without.
    counter.AddComponent<UICoins>(&label, &background, nullptr);
    return slot;
}

// The name made here, "PowerUp1" for number 1, serves twice: as the node's name and as the named
// button given to UIPowerUpButton. It has to match the input names, so renaming the node alone
// would part the two. The child pieces are built first because the component added at the end
// takes pointers to them.
Engine::SceneObject& BuildPowerUpButton(Engine::Transform& block, const PowerUpSlot& slot, int number,
                                        Engine::SceneObject& coins)
{
    const std::string name = "PowerUp" + std::to_string(number);
    Engine::SceneObject& button = UIFactory::Node(block, name, {0.0f, 1.0f}, {0.0f, 0.0f}, {88.0f, 88.0f});
    UIFactory::Picture(button, slot.Picture, UIArt::Lava);
    // Its own key and pad button press it: focus moved by the d-pad (a power-up button itself) and
    // pressed by A (jump) would start it twice over.
    button.AddComponent<Engine::UIButton>().SetNavigable(false);

    // The ring that drains while the power-up runs: a shade over the picture, emptying clockwise.
    Engine::SceneObject& ring = UIFactory::Node(button.GetTransform(), "Timer");
    Engine::UIImage& shade = Picture(ring, "UI/Icons/Disc", Shade);
    // Set outright as well as passed as the fallback, so the tint is the same whether or not the
    // disc's picture was found.
    shade.SetColour(Shade);
    shade.SetType(Engine::UIImage::ImageType::Filled);
    shade.SetFillMethod(Engine::UIImage::FillMethod::Radial360);
    // Starts empty, so no shade covers the picture before the power-up has run.
    shade.SetFillAmount(0.0f);
    auto& timer = ring.AddComponent<Powerups::UIPowerUpTimer>(&shade);

    // Hangs below the button's lower edge: 30 high at an offset of -32, it fits in the 34 that
    // UIHudArrangement::TagHeight keeps free between the rows.
    Engine::SceneObject& tag = UIFactory::Node(button.GetTransform(), "Price", {0.5f, 0.0f}, {0.0f, -32.0f}, {84.0f, 30.0f});
    Picture(tag, "UI/PanelDark", UIArt::Navy).SetBorder(glm::vec4(10.0f));
    Engine::SceneObject& tagCoin = UIFactory::Node(tag.GetTransform(), "Coin", {0.0f, 0.5f}, {4.0f, 0.0f}, {24.0f, 24.0f});
    Picture(tagCoin, "UI/Coin", UIArt::Gold);
    Engine::SceneObject& price = UIFactory::Node(tag.GetTransform(), "Value");
    price.GetComponent<Engine::RectTransform>()->Stretch({28.0f, 2.0f, 4.0f, 0.0f});
    Engine::UIText& priceText = UIFactory::Label(price, "", 22.0f, UIArt::White, Engine::TextAnchor::MiddleCenter);
    priceText.SetBold(true);

    // The offset pushes the badge 6 units out past the button's top left corner, so it hides less
    // of the picture.
    Engine::SceneObject& badge = UIFactory::Node(button.GetTransform(), "Key", {0.0f, 1.0f}, {-6.0f, 6.0f}, {30.0f, 30.0f});
    Picture(badge, "UI/Icons/Disc", UIArt::Navy).SetColour(UIArt::Navy);
    Engine::SceneObject& keyFace = UIFactory::Node(badge.GetTransform(), "Cap");
    keyFace.GetComponent<Engine::RectTransform>()->Stretch({0.0f, 2.0f, 0.0f, 0.0f});
    Engine::UIText& keyText = UIFactory::Label(keyFace, "", 20.0f, UIArt::Glow, Engine::TextAnchor::MiddleCenter);
    keyText.SetBold(true);

    Powerups::UIPowerUpButton::Parts parts;
    parts.Timer = &timer;
    parts.PriceObject = &tag;
    parts.PriceText = &priceText;
    parts.KeyBadge = &badge;
    parts.KeyText = &keyText;
    // Looks the counter up by the node name given in BuildCoins, so the two strings must stay the
    // same. If no such node is found, the button gets a null counter.
    Engine::Transform* counter = coins.GetTransform().FindDeep("Counter");
    parts.CoinCounter = counter ? &counter->Owner() : nullptr;
    button.AddComponent<Powerups::UIPowerUpButton>(slot.Kind, Powerups::UIPowerUpButton::DefaultPrice, name, parts);
    return button;
}

void BuildInteractButton(Engine::Transform& hud)
{
    // Left of the crouch button, level with the jump button: in reach of the right thumb.
    Engine::SceneObject& interact = UIFactory::Node(hud, "Interact", {1.0f, 0.0f}, {-420.0f, 150.0f}, {120.0f, 120.0f});
    // With the pivot in the middle the offset gives the button's centre. Its right edge is at -420
    // + 60 = -360, which leaves 15 units to the crouch button, whose left edge is at -290 - 55 =
    // -345.
    interact.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Picture(interact, "UI/Touch/Interact", UIArt::Sky);
    // No UITouchControls is passed, unlike for the match's other touch buttons: this one belongs
    // to the HUD and not to the touch pad.
    interact.AddComponent<UITouchButton>(nullptr, "Interact");
    interact.AddComponent<Monitors::UIInteractButton>();
}

// Returns the template registered under IndicatorTemplate, making it only if the lookup finds
// none, so building the HUD again can reuse the first one.
const Engine::Template* MakeIndicatorTemplate()
{
    Engine::Resources& resources = Engine::Runtime::Current().GetResources();
    if (auto* found = resources.Load<Engine::Template>(UIHudLayout::IndicatorTemplate))
    {
        return found;
    }
    // The lambda describes how to fill a copy's root. It captures nothing, so it can run long
    // after this function has returned.
    auto made = std::make_unique<Engine::Template>("Indicator", [](Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f});
        Engine::SceneObject& image = UIFactory::Node(root.GetTransform(), "Marker");
        Picture(image, "UI/Icons/Marker", UIArt::Amber);
        Engine::SceneObject& arrow = UIFactory::Node(root.GetTransform(), "Arrow");
        Picture(arrow, "UI/Icons/Arrow", UIArt::Amber);
        Engine::SceneObject& distance = UIFactory::Node(root.GetTransform(), "Distance", {0.5f, 0.0f}, {0.0f, -30.0f}, {120.0f, 32.0f});
        Engine::UIText& text = UIFactory::Label(distance, "", 26.0f, UIArt::White, Engine::TextAnchor::MiddleCenter, true);
        // The arrow goes before the marker here, although the marker is created first.
        root.AddComponent<Monitors::Indicator>(&text, &arrow, &image);
    });
    // Taken before the move below, which leaves made empty. The resources own the template from
    // then on, and the caller only borrows it.
    const Engine::Template* result = made.get();
    resources.Register(UIHudLayout::IndicatorTemplate, std::move(made));
    return result;
}
} // namespace

Engine::SceneObject& UIHudLayout::Build(Engine::Transform& gameUI)
{
    Engine::SceneObject& hud = UIFactory::Node(gameUI, "Hud");
    Engine::Transform& under = hud.GetTransform();

    BuildLavaTimer(under);
    Engine::SceneObject& coins = BuildCoins(under);
    // The size is what the arrangement works out for seven buttons in two rows, 382 by 254.
    Engine::SceneObject& block = UIFactory::Node(under, "PowerUps", {1.0f, 1.0f}, {-20.0f, -20.0f}, {382.0f, 254.0f});
    std::vector<Engine::RectTransform*> buttons;
    for (size_t i = 0; i < Slots.size(); ++i)
    {
        Engine::SceneObject& button = BuildPowerUpButton(block.GetTransform(), Slots[i], static_cast<int>(i) + 1, coins);
        buttons.push_back(button.GetComponent<Engine::RectTransform>());
    }
    BuildInteractButton(under);
    // Over the rest: an arrow at the edge reads over a button; the indicators take no presses.
    Engine::SceneObject& indicators = UIFactory::Node(under, "Indicators");
    indicators.AddComponent<Monitors::OffScreenIndicator>(MakeIndicatorTemplate());
    // Added last, because enabling it places the block, buttons and coins at once. It looks for
    // the canvas among the HUD's parents, so gameUI has to be somewhere under one.
    hud.AddComponent<UIHudArrangement>(block.GetComponent<Engine::RectTransform>(), std::move(buttons),
                                       coins.GetComponent<Engine::RectTransform>());
    return hud;
}

} // namespace Framework::UI
