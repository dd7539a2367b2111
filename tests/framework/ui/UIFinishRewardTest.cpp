// The finish window's reward: exactly the amount, in 20 coins landing between 1 and 3.5 s, what does
// not divide among them credited at once; a second finish while coins fly still pays the first
// reward in full; and the coin counter follows the balance.

#include "framework/ui/UIScreensFixture.h"

#include "controller/Events/Events.h"
#include "engine/time/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Core/Coins.h"
#include "framework/UI/UICoinAnimation.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/Windows/UIFinishWindow.h"
#include "kitbase/Events/EventHandler.h"

namespace
{

using Framework::Coins;
using Framework::UI::UICoinAnimation;
using Framework::UI::Windows::UIFinishWindow;

// Raises finish events directly and follows the reward from the first credit to the last coin
// landing, then checks the coin counter on its own. Changed records each balance the Coins event
// reports, which lets a test verify the individual steps as well as the total. Reward looks at the
// newest animation under the finish window, while InFlight adds up the coins of the animations
// found, so a wait for zero also covers overlapping rewards. The listener is bound to the test
// object and has to be removed before the fixture is torn down.
class UIFinishRewardTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        StartGame();
        Coins::OnValueChanged().AddListener(Kitbase::Action<int32_t>::Bind(this, &UIFinishRewardTest::Changed));
    }

    void TearDown() override
    {
        Coins::OnValueChanged().RemoveListener(Kitbase::Action<int32_t>::Bind(this, &UIFinishRewardTest::Changed));
        UIScreensFixture::TearDown();
    }

    void Changed(int32_t value) { m_Balances.push_back(value); }

    // The newest reward (an earlier one goes at the end of the frame).
    UICoinAnimation* Reward()
    {
        Engine::Transform* placement = Find<UIFinishWindow>()->GetTransform().FindDeep("RewardPlacement");
        const int count = placement ? placement->ChildCount() : 0;
        // New rewards are appended, so the last child is the newest; null means that there is no
        // placement or that it is empty.
        return count ? placement->GetChild(count - 1)->Owner().GetComponent<UICoinAnimation>() : nullptr;
    }
    int InFlight()
    {
        std::vector<UICoinAnimation*> rewards;
        Runtime().FindObjectsOfType(rewards, true);
        int coins = 0;
        for (const UICoinAnimation* reward : rewards)
        {
            coins += reward->CoinsInFlight();
        }
        return coins;
    }

    std::vector<int32_t> m_Balances;
};

TEST_F(UIFinishRewardTest, TheRewardIsTheAmountExactlyInTwentyCoins)
{
    struct Case
    {
        int32_t Amount;
        int32_t AtOnce;  // what does not divide among the coins
        int32_t PerCoin;
    };
    UIFinishWindow* window = Find<UIFinishWindow>();
    // The amount is split by whole division over 20 coins: 35 gives 1 per coin with 15 left to
    // credit at once, and 7 gives coins worth 0 with all 7 credited at once.
    for (const Case& c : {Case{200, 0, 10}, Case{100, 0, 5}, Case{35, 15, 1}, Case{7, 7, 0}})
    {
        SCOPED_TRACE(c.Amount);
        window->SetWinCoinAmount(c.Amount);
        const int32_t before = Coins::Value();
        // Drops the balances of the previous case, so that the step count below covers this reward
        // alone.
        m_Balances.clear();
        const float shown = Engine::Time::Now();
        Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Win);
        ASSERT_NE(Reward(), nullptr);
        EXPECT_EQ(InFlight(), UICoinAnimation::CoinCount);
        EXPECT_EQ(Reward()->GetTransform().FindDeep("Face")->Owner().GetComponent<Engine::UIText>()->Text(),
                  "+" + std::to_string(c.Amount));
        EXPECT_EQ(Coins::Value(), before + c.AtOnce);

        ASSERT_TRUE(RunUntil([&] { return InFlight() == 0; }, 60 * 4));
        const float landed = Engine::Time::Now() - shown;
        EXPECT_GE(landed, 1.0f);
        // The extra sixtieth of a second allows for the frame in which the last landing is
        // noticed.
        EXPECT_LE(landed, 3.5f + 1.0f / 60.0f);
        EXPECT_EQ(Coins::Value(), before + c.Amount);
        // Each landing coin raised the balance by its share (a share of 0 changes nothing).
        const size_t steps = (c.AtOnce > 0 ? 1u : 0u) + (c.PerCoin > 0 ? 20u : 0u);
        // For 200 this expects 20 changes, for 35 it expects 1 + 20 = 21, and for 7 just the one
        // immediate credit.
        ASSERT_EQ(m_Balances.size(), steps);
        // Starts at the second entry because each step is measured against the one before. For 35
        // the first entry is the immediate 15, which leaves 20 steps of 1.
        for (size_t i = 1; i < m_Balances.size(); ++i)
        {
            EXPECT_EQ(m_Balances[i] - m_Balances[i - 1], c.PerCoin);
        }
        Kitbase::EventHandler::Execute(Events::OnMatchEnded, Framework::GameMatchResult(true, 1));
    }
}

TEST_F(UIFinishRewardTest, ASecondFinishWhileCoinsFlyStillPaysTheFirstRewardInFull)
{
    const int32_t before = Coins::Value();
    Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Lose);
    // At 60 frames a second this is about 0.67 s, short of the earliest landing at 1 s, so the
    // second finish arrives with coins still in the air.
    for (int frame = 0; frame < 40; ++frame)
    {
        Frame();
    }
    ASSERT_GT(InFlight(), 0) << "coins of the first reward are still flying";
    Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Win);
    ASSERT_TRUE(RunUntil([&] { return InFlight() == 0; }, 60 * 4));
    // No amount is set in this test, so the window's own values apply: 100 for the loss and 200
    // for the win, 300 together.
    EXPECT_EQ(Coins::Value(), before + 100 + 200);
}

TEST_F(UIFinishRewardTest, TheCounterFollowsTheBalanceAndBumpsAsCoinsLand)
{
    Framework::UI::UICoins* counter = Framework::UIManager::Instance()->CoinsUI();
    auto shown = [&] { return counter->GetTransform().FindDeep("Value")->Owner().GetComponent<Engine::UIText>()->Text(); };
    EXPECT_EQ(shown(), std::to_string(Coins::Value()));
    Coins::SetValue(1234);
    EXPECT_EQ(shown(), "1234");

    // A hidden counter stands still and catches up when shown again.
    counter->Owner().SetActive(false);
    Coins::SetValue(99);
    EXPECT_EQ(shown(), "1234");
    counter->Owner().SetActive(true);
    EXPECT_EQ(shown(), "99");

    auto* rect = counter->GetComponent<Engine::RectTransform>();
    auto* background = counter->GetComponent<Engine::UIImage>();
    // Position and colour are taken before the bump, as the values it has to come back to.
    const glm::vec2 rest = rect->AnchoredPosition();
    const glm::vec4 colour = background->Colour();
    counter->Animate();
    // The jump of 9 units is there as soon as Animate returns, with no frame run in between.
    EXPECT_EQ(rect->AnchoredPosition(), rest + glm::vec2(0.0f, 9.0f));
    EXPECT_EQ(background->Colour(), glm::vec4(1.0f, 1.0f, 1.0f, 235.0f / 255.0f));
    // Compares for exact equality, so the animation must end on the rest position itself and not
    // merely close to it.
    ASSERT_TRUE(RunUntil([&] { return rect->AnchoredPosition() == rest; }, 30));
    EXPECT_EQ(background->Colour(), colour);
}

} // namespace
