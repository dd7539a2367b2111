/*
 * Builds the rank widget as a tree of scene objects and registers it, along with the flying point
 * image, as templates. Build makes the icons, title, bar and tag first and gathers pointers to
 * them in one Parts value, then hands that to UIRank, which drives them. UIRankAward comes last
 * because it needs the finished UIRank. The pictures are set not to take raycasts.
 */
#include "game/UI/UIRankLayout.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UITemplateSlot.h"
#include "game/UI/UIRank.h"
#include "game/UI/UIRankAward.h"

namespace Game::UI
{
namespace
{
using Framework::UI::UIArt;
using Framework::UI::UIFactory;

constexpr float IconSide = 84.0f;
constexpr const char* PointPicture = "UI/Rank/Rank5";

// Makes one icon image at the parent's left edge. The widget's three icons share this place and
// size, so the old and new ones overlap exactly while one fades into the other.
Engine::UIImage& IconImage(Engine::SceneObject& parent, const char* name)
{
    Engine::SceneObject& icon =
        UIFactory::Node(parent.GetTransform(), name, {0.0f, 0.5f}, {50.0f, 2.0f}, {IconSide, IconSide});
    // With the pivot in the middle, 50 is the icon's centre: it spans 50 - 42 = 8 to 50 + 42 = 92,
    // short of the title and bar placed at 102.
    icon.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Engine::UIImage& image = icon.AddComponent<Engine::UIImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}
} // namespace

void UIRankLayout::Register(Engine::Resources& resources)
{
    // Both templates are given a function that fills a root, not a ready object, so each function
    // must add everything itself, the root's RectTransform included.
    resources.Register(Framework::UI::UITemplateSlot::Rank,
                       std::make_unique<Engine::Template>("RankWidget", &Build));
    resources.Register(
        PointTemplate,
        std::make_unique<Engine::Template>(
            "RankPoint",
            [](Engine::SceneObject& root)
            {
                root.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
                UIFactory::Picture(root, PointPicture, UIArt::Gold).SetRaycastTarget(false);
            }));
}

void UIRankLayout::Build(Engine::SceneObject& root)
{
    root.AddComponent<Engine::RectTransform>().Stretch();
    UIFactory::Picture(root, "UI/PanelDark", UIArt::Navy, 0.75f).SetRaycastTarget(false);

    UIRank::Parts parts;
    parts.Icon = &IconImage(root, "Icon");
    parts.AnimationOldIcon = &IconImage(root, "OldIcon");
    parts.AnimationNewIcon = &IconImage(root, "NewIcon");

    Engine::SceneObject& title =
        UIFactory::Node(root.GetTransform(), "Title", {0.0f, 1.0f}, {102.0f, -8.0f}, {234.0f, 42.0f});
    parts.TitleText =
        &UIFactory::Label(title, "Rank", 32.0f, UIArt::Cream, Engine::TextAnchor::MiddleLeft, true);

    Engine::SceneObject& bar =
        UIFactory::Node(root.GetTransform(), "Bar", {0.0f, 0.0f}, {102.0f, 14.0f}, {234.0f, 38.0f});
    UIFactory::Picture(bar, "UI/BarFrame", UIArt::NavyLight, 0.6f).SetRaycastTarget(false);
    Engine::SceneObject& fill = UIFactory::Node(bar.GetTransform(), "Fill");
    // Inset by 4 on each side, the fill is 226 by 30 inside the 234 by 38 bar, which leaves the
    // frame showing around it.
    fill.GetComponent<Engine::RectTransform>()->Stretch({4.0f, 4.0f, 4.0f, 4.0f});
    Engine::UIImage& filler = fill.AddComponent<Engine::UIImage>();
    filler.SetColour(UIArt::Amber);
    // A filled image draws only a share of its width, so progress can be shown without resizing
    // the object.
    filler.SetType(Engine::UIImage::ImageType::Filled);
    filler.SetFillMethod(Engine::UIImage::FillMethod::Horizontal);
    filler.SetRaycastTarget(false);
    parts.ValueFiller = &filler;
    Engine::SceneObject& value = UIFactory::Node(bar.GetTransform(), "Value");
    value.GetComponent<Engine::RectTransform>()->Stretch({0.0f, 2.0f, 0.0f, 0.0f});
    parts.ValueText =
        &UIFactory::Label(value, "0", 26.0f, UIArt::White, Engine::TextAnchor::MiddleCenter, true);

    // Hangs under the widget's left end, clear of the buttons of the menu's right column.
    Engine::SceneObject& increase =
        UIFactory::Node(root.GetTransform(), "Increase", {0.0f, 0.0f}, {120.0f, -8.0f}, {170.0f, 52.0f});
    // The pivot is the top right corner, so the tag reaches left and down from its point: from -50
    // to 120 across, and from 8 to 60 below the widget's bottom edge.
    increase.GetComponent<Engine::RectTransform>()->SetPivot({1.0f, 1.0f});
    UIFactory::Picture(increase, "UI/Toast", UIArt::Navy, 0.6f).SetRaycastTarget(false);
    Engine::SceneObject& amount = UIFactory::Node(increase.GetTransform(), "Amount");
    amount.GetComponent<Engine::RectTransform>()->Stretch({0.0f, 4.0f, 0.0f, 0.0f});
    parts.IncreaseValueText =
        &UIFactory::Label(amount, "+0 RP", 32.0f, UIArt::Glow, Engine::TextAnchor::MiddleCenter, true);
    parts.IncreaseObject = increase.GetComponent<Engine::RectTransform>();

    UIRank& rank = root.AddComponent<UIRank>(parts);
    root.AddComponent<UIRankAward>(&rank);
}

} // namespace Game::UI
