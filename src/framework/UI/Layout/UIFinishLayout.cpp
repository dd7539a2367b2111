/*
 * Builds the finish window as a tree of dim backdrop, panel, outcome badge, title, reward place
 * and buttons, then hands the pieces to a UIFinishWindow. The reward is not part of that tree: the
 * constructor prepares two templates, and the window is given the reward's template with the
 * rectangle it belongs in. That template refers to the coin's, and both are members of this
 * component, so it has to outlive the windows it builds. Build leaves the window active; hiding it
 * is up to others.
 */
#include "framework/UI/Layout/UIFinishLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIFocusOnShow.h"
#include "framework/UI/Layout/UIMenuLayout.h"
#include "framework/UI/UICoinAnimation.h"
#include "framework/UI/Windows/UIFinishWindow.h"
#include "framework/UI/Windows/UIOutcomeLook.h"

namespace Framework::UI
{
namespace
{
constexpr float CoinSize = 56.0f;

// Unlike the nodes UIFactory makes, a template's root comes without a rectangle, so the builder
// adds one first.
void BuildCoin(Engine::SceneObject& root)
{
    root.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {CoinSize, CoinSize});
    UIFactory::Picture(root, "UI/Coin", UIArt::Gold).SetRaycastTarget(false);
}

// x is the distance of the button's centre from the row's centre. At 210 wide and 225 apart,
// neighbours have 15 units between them.
Engine::UIButton& ActionButton(Engine::Transform& row, const char* name, float x, const char* face,
                               const glm::vec4& fallback, const char* icon, const char* caption)
{
    Engine::SceneObject& object = UIFactory::Node(row, name, {0.5f, 0.5f}, {x, 0.0f}, {210.0f, 100.0f});
    object.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    return UIFactory::Button(object, face, fallback, icon, caption, 34.0f);
}
} // namespace

// The reward's builder captures this and takes the address of m_Coin when it runs, so the
// component must stay where it was constructed. m_Coin is declared first and therefore exists
// before m_Reward does.
UIFinishLayout::UIFinishLayout()
    : m_Coin("Coin", &BuildCoin),
      m_Reward("Reward", [this](Engine::SceneObject& root) {
          // Fills whatever parent a copy is put under, so the placement rectangle alone decides
          // where the amount appears.
          root.AddComponent<Engine::RectTransform>().Stretch();
          Engine::SceneObject& amount = UIFactory::Node(root.GetTransform(), "Amount");
          Engine::UIText& label =
              UIFactory::Label(amount, "", 72.0f, UIArt::Gold, Engine::TextAnchor::MiddleCenter, true);
          root.AddComponent<UICoinAnimation>(&m_Coin, &label);
      })
{
}

Windows::UIFinishWindow& UIFinishLayout::Build(Engine::Transform& root)
{
    Engine::SceneObject& window = UIFactory::Node(root, "FinishWindow");
    Engine::SceneObject& dim = UIFactory::Node(window.GetTransform(), "Dim");
    Engine::UIImage& dimImage = dim.AddComponent<Engine::UIImage>();
    // The same dark blue throughout, with only the opacity rising from 0.55 at the top to 0.85 at
    // the bottom.
    dimImage.SetTexture(UIArt::Gradient({0.06f, 0.09f, 0.2f, 0.55f}, {0.06f, 0.09f, 0.2f, 0.85f}));

    // Raised 50 units above the centre to leave room for the button row, which hangs below the
    // panel.
    Engine::SceneObject& panel = UIFactory::Node(window.GetTransform(), "Panel", {0.5f, 0.5f}, {0.0f, 50.0f}, {640.0f, 420.0f});
    panel.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Picture(panel, "UI/Panel", UIArt::Cream);
    Engine::Transform& inside = panel.GetTransform();

    // The outcome's picture rises out of the panel's top edge.
    Engine::SceneObject& badge = UIFactory::Node(inside, "Badge", {0.5f, 1.0f}, {0.0f, 110.0f}, {210.0f, 210.0f});
    Engine::SceneObject& trophy = UIFactory::Node(badge.GetTransform(), "Trophy");
    UIFactory::Picture(trophy, "UI/Trophy", UIArt::Gold).SetRaycastTarget(false);
    Engine::SceneObject& skull = UIFactory::Node(badge.GetTransform(), "Skull");
    UIFactory::Picture(skull, "UI/Skull", UIArt::Cream).SetRaycastTarget(false);
    // Trophy and skull fill the same badge, so only one may be active; the window starts out with
    // the trophy, and UIOutcomeLook is given both.
    skull.SetActive(false);
    badge.AddComponent<Windows::UIOutcomeLook>(&trophy, &skull);
    Engine::UIAnimatorFlags& bob = badge.AddComponent<Engine::UIAnimatorFlags>();
    // The movement is on the badge, so whichever picture is active bobs with it. The flag is
    // raised right away and nothing here lowers it.
    bob.AddFlag("Shown", Engine::UIAnimatorFlags::Motion::Bob, 8.0f, 1.6f);
    bob.SetBool("Shown", true);

    Engine::SceneObject& title = UIFactory::Node(inside, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {560.0f, 120.0f});
    // "Win" is only the starting text; the label goes to the window as TitleText.
    Engine::UIText& titleText = UIFactory::Label(title, "Win", 104.0f, UIArt::Lava, Engine::TextAnchor::MiddleCenter, true);

    // An empty rectangle that draws nothing. Its centre lies 105 units above the panel's bottom
    // edge.
    Engine::SceneObject& placement = UIFactory::Node(inside, "RewardPlacement", {0.5f, 0.0f}, {0.0f, 105.0f}, {420.0f, 110.0f});
    placement.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});

    // The row's centre is 70 units below the panel's bottom edge, so the 100 high buttons begin 20
    // units under it.
    Engine::SceneObject& row = UIFactory::Node(inside, "Buttons", {0.5f, 0.0f}, {0.0f, -70.0f}, {740.0f, 110.0f});
    row.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Engine::UIButton& close = ActionButton(row.GetTransform(), "Menu", -225.0f, "UI/ButtonSecondary", UIArt::Sky,
                                           "UI/Icons/Back", "Menu");
    Engine::UIButton& restart = ActionButton(row.GetTransform(), "Again", 0.0f, "UI/ButtonSecondary", UIArt::Sky,
                                             "UI/Icons/Restart", "Again");
    Engine::UIButton& next = ActionButton(row.GetTransform(), "Next", 225.0f, "UI/ButtonPrimary", UIArt::Lava,
                                          "UI/Icons/Next", "Next");

    // Focus goes on the button's own object, because UIFocusOnShow looks for the button beside
    // itself.
    next.Owner().AddComponent<UIFocusOnShow>();
    // Made under the window, so the coin counter is shown and hidden together with it.
    UICoins& coins = UIMenuLayout::BuildCoins(window.GetTransform());
    // Every pointer is filled in before the window component is added, as its constructor takes
    // the parts.
    Windows::UIFinishWindow::Parts parts;
    parts.TitleText = &titleText;
    parts.Coins = &coins;
    parts.CoinAnimationTemplate = &m_Reward;
    parts.CoinAnimationPlacement = &placement;
    parts.CloseButton = &close;
    parts.RestartButton = &restart;
    parts.NextButton = &next;
    Windows::UIFinishWindow& finish = window.AddComponent<Windows::UIFinishWindow>(parts);
    return finish;
}

} // namespace Framework::UI
