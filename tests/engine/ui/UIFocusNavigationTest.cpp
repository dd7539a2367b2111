// Keyboard and pad focus: arrows and the d-pad move to the nearest button that way (skipping
// disabled and hidden ones), Enter presses the focused button, Esc raises back.

#include "engine/ui/UITestScene.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>
#include <map>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// Three columns by two rows of buttons, named by their place ("TL", "TC", ...).
struct Grid
{
    UITestScene Scene;
    std::map<std::string, UIButton*> Buttons;
    std::string Clicked;

    Grid()
    {
        const char* names[2][3] = {{"TL", "TC", "TR"}, {"BL", "BC", "BR"}};
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                std::string name = names[row][column];
                RectTransform& rect = Scene.Widget(name);
                rect.Place({0.5f, 0.5f}, {(column - 1) * 400.0f, row == 0 ? 150.0f : -150.0f}, {300.0f, 100.0f});
                rect.Owner().AddComponent<UIImage>();
                UIButton& button = rect.Owner().AddComponent<UIButton>();
                button.OnClick().AddListener([this, name] { Clicked = name; });
                Buttons[name] = &button;
            }
        }
        Scene.Frames();
    }

    std::string Focused() const
    {
        UISelectable* selected = UIEventSystem::Get().Selected();
        return selected ? selected->Owner().Name() : "";
    }
};

TEST(UIFocusNavigationTest, ArrowsMoveFocusToTheNearestButtonThatWay)
{
    Grid grid;
    struct Step
    {
        Key Arrow;
        const char* Focused;
    };
    const Step steps[] = {
        {Key::Down, "TL"}, // nothing focused yet: the top-left one
        {Key::Right, "TC"}, {Key::Right, "TR"}, {Key::Right, "TR"}, // no button further right
        {Key::Down, "BR"},  {Key::Left, "BC"},  {Key::Up, "TC"},    {Key::Left, "TL"},
    };
    for (const Step& step : steps)
    {
        grid.Scene.TapKey(step.Arrow);
        EXPECT_EQ(grid.Focused(), step.Focused);
    }
    EXPECT_TRUE(UIEventSystem::Get().FocusShown());
    EXPECT_EQ(grid.Buttons["TL"]->CurrentState(), UISelectable::State::Selected);
}

TEST(UIFocusNavigationTest, DisabledAndHiddenButtonsAreSkipped)
{
    Grid grid;
    grid.Buttons["TC"]->SetInteractable(false);
    grid.Buttons["BC"]->Owner().SetActive(false);
    grid.Buttons["TL"]->Select();
    grid.Scene.Frames();
    grid.Scene.TapKey(Key::Right);
    EXPECT_EQ(grid.Focused(), "TR");
    grid.Scene.TapKey(Key::Down);
    grid.Scene.TapKey(Key::Left);
    EXPECT_EQ(grid.Focused(), "BL");
}

TEST(UIFocusNavigationTest, EnterPressesTheFocusedButtonAndEscapeRaisesBack)
{
    Grid grid;
    int backs = 0;
    UIEventSystem::Get().OnBack().AddListener([&] { ++backs; });
    grid.Buttons["BR"]->Select();
    grid.Scene.Frames();
    grid.Scene.TapKey(Key::Enter);
    EXPECT_EQ(grid.Clicked, "BR");
    grid.Scene.TapKey(Key::Escape);
    EXPECT_EQ(backs, 1);

    // A disabled focused button is not pressed.
    grid.Clicked.clear();
    grid.Buttons["TL"]->Select();
    grid.Buttons["TL"]->SetInteractable(false);
    grid.Scene.TapKey(Key::Enter);
    EXPECT_EQ(grid.Clicked, "");
}

} // namespace
