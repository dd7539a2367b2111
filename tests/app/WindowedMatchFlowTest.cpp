// The windowed game's flow driven headless by its keys: the menu waits for Enter, Esc leaves a match
// for the menu, and leaving and coming back at every frame of a map's load, or keys at random
// through outcomes, always end in a match being played.

#include "support/GameFixture.h"

#include "app/WindowedMatchFlow.h"
#include "controller/Events/Events.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/MapManager.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/UIManager.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputField.h"
#include "framework/UI/Gifts/UIGiftListPopup.h"
#include "kitbase/Events/EventHandler.h"

#include <random>

namespace
{

using Stage = App::WindowedMatchFlow::Stage;

// Drives the windowed match flow with scripted keys and reads its stage, the current match and the
// quit request to see where it ended up. SetUp builds a flow that starts a match at once, which
// the first two tests use; the others destroy it and create one with default settings that rests
// on the menu. Plays tells whether a match is really running, and ExpectAMatchSoon brings the flow
// back to one from the menu, a load or a leave. Both read m_Flow, so they are of no use to a test
// that has destroyed the fixture's flow.
class WindowedMatchFlowTest : public Tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        m_Keys = &Runtime().AddSystem<Engine::Input>().AddScripted();
        StartMainScene();
        App::WindowedMatchFlow::Settings settings;
        settings.StartAtOnce = true;
        // ExpectAMatchSoon presses nothing after a finish, so the flow has to get past a finished
        // match by itself, well within the limit of its waits.
        settings.CloseFinishAfter = 0.1f;
        m_Flow = &Engine::SceneObject::Create("WindowedGame").AddComponent<App::WindowedMatchFlow>(settings);
    }

    void Press(Engine::Key key)
    {
        // The tap is scripted first and the frame run after it, so the flow has had one frame to
        // react when Press returns. A test that taps without Press has to run its own Frame.
        m_Keys->TapKey(key);
        Frame();
    }

    bool Plays() const
    {
        const Framework::GameMatch* match = Framework::FrameworkManager::Instance()->CurrentMatch();
        // The stage alone is not enough: the match must exist and be active too. The null check
        // comes before IsActive because there is no current match while the menu waits.
        return m_Flow->CurrentStage() == Stage::Playing && match && match->IsActive();
    }

    // Left alone (after an Enter if the player had left), the flow reaches a running match.
    void ExpectAMatchSoon(const std::string& after)
    {
        // A leave in progress must finish first. Read during Leaving, the stage would not be Menu
        // yet, Enter would be skipped, and the flow would then rest on the menu until the wait
        // below ran out.
        RunUntil([&] { return m_Flow->CurrentStage() != Stage::Leaving; }, 600);
        if (m_Flow->CurrentStage() == Stage::Menu)
        {
            Press(Engine::Key::Enter);
        }
        // This is an EXPECT, so a failure does not stop the caller; each caller checks for itself
        // before going on.
        EXPECT_TRUE(RunUntil([&] { return Plays(); }, 600))
            << after << ": stuck in stage " << static_cast<int>(m_Flow->CurrentStage());
        EXPECT_FALSE(Runtime().QuitRequested()) << after;
    }

    Engine::ScriptedInput* m_Keys = nullptr;
    // Belongs to its scene object, so the pointer dangles once a test destroys the owner.
    App::WindowedMatchFlow* m_Flow = nullptr;
};

TEST_F(WindowedMatchFlowTest, LeavingAgainAtAnyFrameOfTheNextLoadStillEndsInAMatch)
{
    ASSERT_TRUE(RunUntil([&] { return Plays(); }));
    // Offsets from the frame after Enter to past the end of the load and the spawning.
    for (int offset = 0; offset <= 45; ++offset)
    {
        Press(Engine::Key::Escape);
        ASSERT_TRUE(RunUntil([&] { return m_Flow->CurrentStage() == Stage::Menu; }));
        Press(Engine::Key::Enter);
        // Press has already run one frame, so offset 0 sends Esc right after Enter's own frame and
        // offset 45 sends it after 46 frames.
        for (int frame = 0; frame < offset; ++frame)
        {
            Frame();
        }
        Press(Engine::Key::Escape);
        ExpectAMatchSoon("Esc " + std::to_string(offset) + " frames into the load");
        // The next round begins with Esc and needs a running match; on the menu that key would
        // quit. The failures inside ExpectAMatchSoon are not fatal, hence the separate Plays
        // check.
        if (HasFatalFailure() || !Plays())
        {
            return;
        }
    }
}

TEST_F(WindowedMatchFlowTest, KeysAndOutcomesInAnyOrderNeverStrandTheFlow)
{
    // The seed is fixed and no distribution is used, so the same numbers are drawn on every run
    // and a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round)
    {
        for (int frame = 0; frame < 120; ++frame)
        {
            // Each of the three actions has a chance of 1 in 20, so a round of 120 frames draws
            // each about six times. A 0 drawn on the menu or while leaving matches no branch, and
            // the frame passes without a key.
            const unsigned roll = random() % 20;
            // Esc on the menu would quit the game; that key is the one way out, so it stays unpressed.
            if (roll == 0 && m_Flow->CurrentStage() != Stage::Menu && m_Flow->CurrentStage() != Stage::Leaving)
            {
                m_Keys->TapKey(Engine::Key::Escape);
            }
            else if (roll == 1)
            {
                m_Keys->TapKey(Engine::Key::Enter);
            }
            else if (roll == 2)
            {
                // The outcome is raised whatever the stage, so it can also arrive during a load, a
                // leave or on the menu.
                Kitbase::EventHandler::Execute(Events::OnGameFinished, random() % 2
                                                                           ? Framework::GameFinish::Win
                                                                           : Framework::GameFinish::Lose);
            }
            Frame();
        }
        ExpectAMatchSoon("round " + std::to_string(round));
        if (HasFailure())
        {
            return;
        }
    }
}

TEST_F(WindowedMatchFlowTest, TheMenuWaitsForEnterAndEscGoesBackToItAsALoss)
{
    // Destroyed at once and not at the end of the frame, so that only the flow created next
    // answers the keys.
    Runtime().DestroyImmediate(m_Flow->Owner());
    App::WindowedMatchFlow& flow = Engine::SceneObject::Create("MenuFlow").AddComponent<App::WindowedMatchFlow>();
    std::optional<Framework::GameMatchResult> ended;
    auto onEnded = [&](Framework::GameMatchResult result) { ended = result; };
    // Bind takes an object and a member function, so this small type carries the lambda to the
    // event.
    struct Listener
    {
        std::function<void(Framework::GameMatchResult)> Call;
        void Ended(Framework::GameMatchResult result) { Call(result); }
    } listener{onEnded};
    auto action = Kitbase::Action<Framework::GameMatchResult>::Bind(&listener, &Listener::Ended);
    Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, action);

    for (int frame = 0; frame < 120; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(flow.CurrentStage(), Stage::Menu);
    EXPECT_EQ(Framework::FrameworkManager::Instance()->CurrentMatch(), nullptr) << "nothing starts by itself";

    Press(Engine::Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return flow.CurrentStage() == Stage::Playing; }));
    Press(Engine::Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return flow.CurrentStage() == Stage::Menu; }));
    // The result must have arrived by the time the menu is reached. The ASSERT also guards the
    // read of the optional on the next line.
    ASSERT_TRUE(ended.has_value());
    EXPECT_FALSE(ended->IsWin()) << "leaving a match counts as a loss";
    // The Esc that left the match must not count a second time as the menu's quit key.
    EXPECT_FALSE(Runtime().QuitRequested());
    Press(Engine::Key::Escape);
    EXPECT_TRUE(Runtime().QuitRequested()) << "Esc on the menu quits";
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, action);
}

TEST_F(WindowedMatchFlowTest, OverTheMenuEscClosesTheShopAndEnterStartsNothingWhileTyping)
{
    Runtime().DestroyImmediate(m_Flow->Owner());
    App::WindowedMatchFlow& flow = Engine::SceneObject::Create("MenuFlow").AddComponent<App::WindowedMatchFlow>();
    Frame();
    Frame();
    Framework::UIManager& ui = *Framework::UIManager::Instance();
    ui.MenuWindow()->Hide(false);
    // The windows are switched directly and not by a key, so the flow has to notice for itself
    // that the shop is over the menu.
    ui.ShopWindow()->SetPage(Framework::UI::Shop::ShopPage::PlayerCharacters);
    Frame();
    Press(Engine::Key::Enter);
    // One more frame gives a match that was wrongly started time to show up as the current one.
    Frame();
    EXPECT_EQ(Framework::FrameworkManager::Instance()->CurrentMatch(), nullptr) << "Enter in the shop starts nothing";
    Press(Engine::Key::Escape);
    EXPECT_FALSE(Runtime().QuitRequested()) << "Esc in the shop goes back to the menu";
    EXPECT_FALSE(ui.ShopWindow()->IsOpened());
    EXPECT_TRUE(ui.MenuWindow()->IsOpened());

    // Enter that ends typing a nickname starts no match either.
    auto* field = Runtime().FindObjectOfType<Engine::UIInputField>();
    ASSERT_NE(field, nullptr);
    Engine::UIEventSystem::Get().SetSelected(field);
    Frame();
    // Without this the Enter below would prove nothing about typing, as the field might not be
    // taking keys at all.
    ASSERT_TRUE(field->IsEditing());
    Press(Engine::Key::Enter);
    Frame();
    EXPECT_EQ(Framework::FrameworkManager::Instance()->CurrentMatch(), nullptr);
    EXPECT_EQ(flow.CurrentStage(), Stage::Menu);
    Frame();
    Press(Engine::Key::Escape);
    EXPECT_TRUE(Runtime().QuitRequested()) << "Esc on the menu itself still quits";
}

TEST_F(WindowedMatchFlowTest, OnTheMenuEscAndEnterGoToAnOpenPopupFirst)
{
    Runtime().DestroyImmediate(m_Flow->Owner());
    App::WindowedMatchFlow& flow = Engine::SceneObject::Create("MenuFlow").AddComponent<App::WindowedMatchFlow>();
    auto* popup = Runtime().FindObjectOfType<Framework::UI::Gifts::UIGiftListPopup>(true);
    ASSERT_NE(popup, nullptr);
    Frame();
    Frame();
    popup->Show();
    Frame();
    Press(Engine::Key::Escape);
    Frame();
    EXPECT_FALSE(popup->IsOpened()) << "Esc closes the popup";
    EXPECT_FALSE(Runtime().QuitRequested()) << "and does not quit under it";
    // Enter works the popup (its focused close button), not the menu's PLAY under it.
    popup->Show();
    Frame();
    Press(Engine::Key::Enter);
    Frame();
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(flow.CurrentStage(), Stage::Menu) << "Enter under the popup starts nothing";
    // With the popup closed, the same key that closed it before now reaches the menu and quits.
    Press(Engine::Key::Escape);
    EXPECT_TRUE(Runtime().QuitRequested());
}

} // namespace
