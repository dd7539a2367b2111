// Full-screen windows: one current at a time, showing a window hides the one before it, and the UI
// manager's screens follow the match events.

#include "support/GameFixture.h"

#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "framework/UI/UIManager.h"
#include "framework/UI/Windows/UIBaseWindow.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "framework/UI/Windows/UIWindowManager.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Singletons/KitbaseDomain.h"

namespace
{

using Framework::UI::UIBaseWindow;
using Framework::UI::UIWindowManager;

// Checks which window and which screens are up after each change. The first test creates bare
// windows and calls Show and Hide on them, following the window manager's current window. The
// second builds the UI manager over four small objects and raises match events, as the game would.
// Window creates the scene objects for the first test; the second makes its own, because the menu
// window has to sit under the menu screen.
class UIWindowSwitchingTest : public ::testing::Test
{
protected:
    void SetUp() override { Kitbase::KitbaseDomain::Reset(); }
    void TearDown() override
    {
        // The runtime and its scene are destroyed before the singletons are reset. Left to the
        // fixture's destructor, the runtime would go only after TearDown, when the reset has
        // already happened.
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
    }

    template <class T = UIBaseWindow> T& Window(const char* name)
    {
        return Engine::SceneObject::Create(name).AddComponent<T>();
    }

    std::unique_ptr<Engine::Runtime> m_Runtime = std::make_unique<Engine::Runtime>();
};

TEST_F(UIWindowSwitchingTest, ShowingAWindowHidesTheCurrentOneIfStillOpened)
{
    UIBaseWindow& menu = Window("Menu");
    UIBaseWindow& shop = Window("Shop");
    UIBaseWindow& finish = Window("Finish");
    // Opened is not the same as current: no window has been shown yet, so the first Show has
    // nothing to hide.
    EXPECT_TRUE(menu.IsOpened()) << "every window starts opened";
    EXPECT_EQ(UIWindowManager::Instance()->CurrentWindow(), nullptr);

    menu.Show();
    shop.Show();
    EXPECT_FALSE(menu.IsOpened());
    EXPECT_FALSE(menu.Owner().ActiveSelf());
    EXPECT_TRUE(shop.IsOpened());
    EXPECT_EQ(UIWindowManager::Instance()->CurrentWindow(), &shop);

    // Showing the current window again keeps it opened and visible.
    shop.Show();
    // The step that hides the current window has to leave out the window being shown, or a second
    // Show would close it.
    EXPECT_TRUE(shop.IsOpened());
    EXPECT_TRUE(shop.Owner().ActiveSelf());

    // Hiding makes no other window current; the next show then hides nothing that is closed.
    shop.Hide();
    // A hidden window stays the current one until another is shown, so being current doesn't mean
    // being opened.
    EXPECT_EQ(UIWindowManager::Instance()->CurrentWindow(), &shop);
    finish.Show();
    EXPECT_EQ(UIWindowManager::Instance()->CurrentWindow(), &finish);
    EXPECT_FALSE(shop.IsOpened());
    EXPECT_TRUE(finish.IsOpened());
    // Windows that were never shown (still opened from their creation) are left as they are.
    EXPECT_TRUE(Window("Other").IsOpened());
}

TEST_F(UIWindowSwitchingTest, TheScreensFollowTheMatchEvents)
{
    Engine::SceneObject& input = Engine::SceneObject::Create("Input");
    Engine::SceneObject& game = Engine::SceneObject::Create("GameUI");
    Engine::SceneObject& menuUI = Engine::SceneObject::Create("MenuUI");
    auto& menu = Engine::SceneObject::Create("MenuWindow", menuUI.GetTransform()).AddComponent<Framework::UI::UIMenuWindow>();
    Framework::UIManager::Screens screens;
    screens.Input = &input;
    screens.GameUI = &game;
    screens.MenuUI = &menuUI;
    screens.MenuWindow = &menu;
    Engine::SceneObject::Create("UI").AddComponent<Framework::UIManager>(screens);
    // One frame brings the manager to its start-up state, which the first row then checks without
    // raising anything.
    m_Runtime->RunFrame(1.0 / 60.0);

    struct Step
    {
        const char* Moment;
        std::function<void()> Raise;
        bool Input, Game, MenuUI, Menu;
    };
    // The rows run in order on the same objects, so each starts from what the one before it left.
    // "finished" and "paused" expect the same screens as "started". In "will start" the menu
    // screen is off while the menu window inside it still counts as opened; only "started" closes
    // the window itself.
    const std::vector<Step> steps = {
        {"start-up", [] {}, false, false, true, true},
        {"will start", [] { Kitbase::EventHandler::Execute(Events::OnMatchWillStart); }, false, false, false, true},
        {"started", [] { Kitbase::EventHandler::Execute(Events::OnMatchStarted); }, true, true, false, false},
        {"finished", [] { Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Lose); }, true,
         true, false, false},
        {"paused", [] { Kitbase::EventHandler::Execute(Events::OnMatchPaused, true); }, true, true, false, false},
        {"ended", [] { Kitbase::EventHandler::Execute(Events::OnMatchEnded, Framework::GameMatchResult(false, -1)); },
         false, false, true, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.Moment);
        step.Raise();
        EXPECT_EQ(input.ActiveSelf(), step.Input);
        EXPECT_EQ(game.ActiveSelf(), step.Game);
        EXPECT_EQ(menuUI.ActiveSelf(), step.MenuUI);
        EXPECT_EQ(menu.IsOpened(), step.Menu);
        // Looks at the window's own switch, which stays on in "will start" although the menu
        // screen above it is off.
        EXPECT_EQ(menu.Owner().ActiveSelf(), step.Menu);
    }
}

} // namespace
