// The menu's rank widget: an award counted point by point from a second on, the icon cross-fading to
// the new rank's across a threshold, the "+N RP" tag for three seconds, the flying point images, and
// the points a closed match is worth.

#include "framework/ui/UIScreensFixture.h"

#include "controller/Events/Events.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/Rank/Rank.h"
#include "game/Rank/RankTable.h"
#include "game/UI/UIRank.h"
#include "game/UI/UIRankAnimation.h"
#include "game/UI/UIRankLayout.h"
#include "kitbase/Events/EventHandler.h"

#include <optional>

namespace
{

using Game::UI::UIRank;

class UIRankTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        StartGame();
        m_Rank = Find<UIRank>();
        ASSERT_NE(m_Rank, nullptr);
        m_Start = Engine::Time::Now();
    }

    // Runs frames until the game time is seconds past the start of the test's award.
    void RunUntilSecond(float seconds)
    {
        // Time is measured from m_Start, so successive calls within one award take points on the
        // same clock and do not add up.
        RunUntil([&] { return Engine::Time::Now() - m_Start >= seconds; });
    }
    void Award(int32_t amount)
    {
        // The clock is reset before the animation starts, so the seconds in a test cover the whole
        // award.
        m_Start = Engine::Time::Now();
        m_Rank->Animate(amount);
    }

    Engine::SceneObject& Piece(std::string_view name)
    {
        return m_Rank->GetTransform().FindDeep(name)->Owner();
    }
    const Engine::UIImage& Image(std::string_view name)
    {
        return *Piece(name).GetComponent<Engine::UIImage>();
    }
    std::string Text(std::string_view name)
    {
        // The label's text component sits on a child named Face, not on the named piece itself.
        Engine::Transform* face = Piece(name).GetTransform().FindDeep("Face");
        return face->Owner().GetComponent<Engine::UIText>()->Text();
    }

    UIRank* m_Rank = nullptr;
    float m_Start = 0.0f;
};

TEST_F(UIRankTest, AnAwardCountsPointByPointAfterASecondAndCrossFadesTheIconAcrossAThreshold)
{
    Rank::SetPoints(15);
    // Holding a shared pointer keeps the old sprite alive, so the later comparison cannot be
    // fooled by a new sprite at the same address.
    const std::shared_ptr<Engine::Sprite> bronze = Image("Icon").GetSprite();
    ASSERT_NE(bronze, nullptr);
    EXPECT_EQ(Text("Title"), "Bronze I");
    EXPECT_EQ(Text("Value"), "15/20");
    // The fill is the progress shown in the value text: 15 of 20 is 0.75.
    EXPECT_FLOAT_EQ(Image("Fill").FillAmount(), 0.75f);

    // Going from 15 to 22 crosses the threshold at 20, which is what sets off the change of icon.
    Award(7);
    EXPECT_TRUE(Piece("Increase").ActiveSelf());
    EXPECT_EQ(Text("Amount"), "+7 RP");
    // Just short of the second, the stored points are untouched although the icons are already
    // changing.
    RunUntilSecond(0.95f);
    EXPECT_EQ(Rank::Points(), 15);
    // Both icons on, the rank's own hidden, while the old one shrinks and fades into the new.
    EXPECT_TRUE(Piece("OldIcon").ActiveSelf());
    EXPECT_TRUE(Piece("NewIcon").ActiveSelf());
    EXPECT_FALSE(Piece("Icon").ActiveSelf());
    RunUntilSecond(1.02f);
    EXPECT_EQ(Rank::Points(), 16);
    // The first point has landed by 1.02 s and all seven by 1.34 s, so the count itself takes
    // about a third of a second.
    RunUntilSecond(1.34f);
    EXPECT_EQ(Rank::Points(), 22);
    EXPECT_EQ(Text("Title"), "Bronze II");
    EXPECT_EQ(Text("Value"), "22/50");
    // The icon change is over by now, while the tag stays until three seconds have passed.
    RunUntilSecond(2.6f);
    EXPECT_TRUE(Piece("Icon").ActiveSelf());
    EXPECT_FALSE(Piece("OldIcon").ActiveSelf());
    EXPECT_FALSE(Piece("NewIcon").ActiveSelf());
    EXPECT_NE(Image("Icon").GetSprite(), bronze);
    EXPECT_TRUE(Piece("Increase").ActiveSelf());
    RunUntilSecond(3.1f);
    EXPECT_FALSE(Piece("Increase").ActiveSelf());
    EXPECT_EQ(Rank::Points(), 22);
}

TEST_F(UIRankTest, ALossCountsDownToZeroAtMostAndAZeroAwardOnlyShowsTheTag)
{
    // Taking 3 from 1 stops at 0, but the tag still shows the requested -3. The cases stay within
    // one rank, for example 30 to 26 between the thresholds 20 and 50, so no icon change may
    // start.
    struct Case
    {
        int32_t From;
        int32_t Amount;
        int32_t To;
        const char* Tag;
    } cases[] = {{1, -3, 0, "-3 RP"}, {30, -4, 26, "-4 RP"}, {12, 0, 12, "+0 RP"}};
    for (const Case& c : cases)
    {
        Rank::SetPoints(c.From);
        Award(c.Amount);
        EXPECT_EQ(Text("Amount"), c.Tag);
        RunUntilSecond(0.3f);
        // No rank change: the icon stays as it is.
        EXPECT_TRUE(Piece("Icon").ActiveSelf()) << c.Amount;
        EXPECT_FALSE(Piece("OldIcon").ActiveSelf()) << c.Amount;
        // Waiting past three seconds also clears the tag before the next case begins.
        RunUntilSecond(3.1f);
        EXPECT_EQ(Rank::Points(), c.To) << c.From << " " << c.Amount;
        EXPECT_FALSE(Piece("Increase").ActiveSelf());
    }
}

TEST_F(UIRankTest, PointImagesAddThePointsAtOnceAndFlyIntoTheWidget)
{
    Engine::SceneObject& thrower = Engine::SceneObject::Create("Thrower", Canvas().GetTransform());
    const auto* point =
        Runtime().GetResources().Load<Engine::Template>(Game::UI::UIRankLayout::PointTemplate);
    ASSERT_NE(point, nullptr);
    auto& animation = thrower.AddComponent<Game::UI::UIRankAnimation>(m_Rank, point, nullptr);
    // The number of images does not follow the amount all the way up: 45 points fly as 30 images,
    // while 1 point is one image and 0 points make none.
    struct Case
    {
        int32_t Amount;
        int Images;
    } cases[] = {{45, 30}, {1, 1}, {0, 0}};
    for (const Case& c : cases)
    {
        // Points carry over from case to case, so each one is measured against its own starting
        // value.
        const int32_t before = Rank::Points();
        animation.Animate(c.Amount);
        // No frame has run since Animate, so the full amount must be stored before any image
        // arrives.
        EXPECT_EQ(Rank::Points(), before + c.Amount);
        EXPECT_EQ(thrower.GetTransform().ChildCount(), c.Images);
        // Award is not used here, so the clock has to be reset by hand.
        m_Start = Engine::Time::Now();
        RunUntilSecond(1.9f);
        EXPECT_EQ(thrower.GetTransform().ChildCount(), 0);
    }
}

TEST_F(UIRankTest, AClosedMatchIsCountedInTheWidgetAsTheGameWasDecided)
{
    const RankTable& table = *RankTable::Find();
    using Framework::GameFinish;
    // The second case is the telling one: the game was won but the match ends as a loss, and the
    // win points still count. So the result announced by OnGameFinished outranks the one in the
    // match result. With no such announcement the match counts as lost.
    struct Case
    {
        std::optional<GameFinish> Finish; // none: left before the end
        bool EndedAsWin;                  // "Again" after a win ends the match as a loss
        int32_t Award;
    } cases[] = {
        {GameFinish::Win, true, table.WinPoints()},
        {GameFinish::Win, false, table.WinPoints()},
        {GameFinish::Lose, false, table.LosePoints()},
        {std::nullopt, false, table.LosePoints()},
    };
    for (const Case& c : cases)
    {
        // Starting at 40 leaves room for a loss to be subtracted without being cut off at zero.
        Rank::SetPoints(40);
        m_Start = Engine::Time::Now();
        if (c.Finish)
        {
            // The decision has to be announced before the match ends, because the award is worked
            // out from it.
            Kitbase::EventHandler::Execute(Events::OnGameFinished, *c.Finish);
        }
        Kitbase::EventHandler::Execute(Events::OnMatchEnded,
                                       Framework::GameMatchResult(c.EndedAsWin, c.EndedAsWin ? 1 : -1));
        // As with a direct award, nothing is counted during the first second.
        RunUntilSecond(0.9f);
        EXPECT_EQ(Rank::Points(), 40);
        RunUntilSecond(3.1f);
        EXPECT_EQ(Rank::Points(), 40 + c.Award);
    }
}

} // namespace
