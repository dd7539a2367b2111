// The menu's gifts: each countdown runs from start-up, the button counts down to the next gift and
// shows its ready look ("IsReady") while one waits, collecting pays the coins once and empties the
// row, and the button goes back to waiting only when no ready gift is left.

#include "framework/ui/UIScreensFixture.h"

#include "controller/Events/Events.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIText.h"
#include "framework/Core/Coins.h"
#include "framework/Gifts/CoinsGift.h"
#include "framework/UI/Gifts/UIGiftButton.h"
#include "framework/UI/Gifts/UIGiftListItem.h"
#include "framework/UI/Gifts/UIGiftListPopup.h"
#include "framework/UI/Gifts/UIGiftTimer.h"
#include "kitbase/Events/EventHandler.h"

namespace
{

using Framework::Coins;
using Framework::Gifts::CoinsGift;
using Framework::Gifts::GiftData;
using namespace Framework::UI::Gifts;

// Runs game time forward in fixed steps and compares three views of the same gifts: the gift
// objects in the popup, their rows, and the menu button with its timer and ready flag. RunSeconds
// moves the countdowns, ItemOf links a gift to its row, and Collect opens the popup and clicks
// that row's button. Collected gifts arrive through the OnCollectGift event and are kept in
// m_Collected in order of arrival. SetUp must have found the popup and the button before any
// helper is used.
class UIGiftsTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        StartGame();
        m_Popup = Find<UIGiftListPopup>();
        m_Button = Find<UIGiftButton>();
        ASSERT_NE(m_Popup, nullptr);
        ASSERT_NE(m_Button, nullptr);
        Kitbase::EventHandler::Subscribe(Events::OnCollectGift, Collected());
    }
    // The subscription points at this test object, so it is dropped before the fixture goes down.
    void TearDown() override
    {
        Kitbase::EventHandler::Unsubscribe(Events::OnCollectGift, Collected());
        UIScreensFixture::TearDown();
    }
    // Builds the same binding on each call, which is what lets TearDown unsubscribe the listener
    // that SetUp subscribed.
    Kitbase::Action<GiftData*> Collected()
    {
        return Kitbase::Action<GiftData*>::Bind(this, &UIGiftsTest::OnCollect);
    }
    void OnCollect(GiftData* gift) { m_Collected.push_back(gift); }

    // Whole seconds of game time, in quarter-second frames.
    void RunSeconds(int seconds)
    {
        // Four frames of 0.25 s make one second, and 0.25 is exact in binary, so long runs add up
        // without rounding drift.
        for (int i = 0; i < seconds * 4; ++i)
        {
            Runtime().RunFrame(0.25);
        }
    }
    // The row of the popup's index-th gift.
    UIGiftListItem* ItemOf(size_t index)
    {
        // Matches rows by the gift they point to, so the order in which the search returns them
        // does not matter. The index must be within the popup's gifts; null means that no row
        // shows that gift.
        std::vector<UIGiftListItem*> items;
        Runtime().FindObjectsOfType(items, true);
        for (UIGiftListItem* item : items)
        {
            if (item->Gift() == m_Popup->Gifts()[index].get())
            {
                return item;
            }
        }
        return nullptr;
    }
    Engine::SceneObject& ButtonPart(std::string_view name)
    {
        return m_Button->GetTransform().FindDeep(name)->Owner();
    }
    // The countdown component sits on the "NotReady" part itself, not on the button.
    UIGiftTimer& ButtonTimer() { return *ButtonPart("NotReady").GetComponent<UIGiftTimer>(); }
    bool ButtonReady()
    {
        return m_Button->GetComponent<Engine::UIAnimatorFlags>()->GetBool(UIGiftButton::ReadyFlag);
    }
    void Collect(UIGiftListItem& item)
    {
        // The popup is shown and given a frame before the click, since the row's button is pressed
        // with the pointer.
        m_Popup->Show();
        Frame();
        Click(*item.GetTransform().FindDeep("Collect")->Owner().GetComponent<Engine::UIButton>());
    }

    UIGiftListPopup* m_Popup = nullptr;
    UIGiftButton* m_Button = nullptr;
    std::vector<GiftData*> m_Collected;
};

TEST_F(UIGiftsTest, TheButtonCountsDownToEachGiftInTurnAndShowsItsReadyLook)
{
    // The shipped list, soonest first: each end leaves the gap to the next gift on the button.
    std::vector<int32_t> times;
    for (const auto& gift : m_Popup->Gifts())
    {
        times.push_back(gift->Time());
    }
    ASSERT_GE(times.size(), 3u);
    // The loop below depends on this order: each run length is the difference between neighbouring
    // times, which must not be negative.
    ASSERT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_FALSE(m_Popup->IsOpened());
    EXPECT_EQ(ButtonTimer().Value(), times[0]);
    EXPECT_TRUE(ButtonPart("NotReady").ActiveSelf());
    EXPECT_FALSE(ButtonPart("Ready").ActiveSelf());

    int elapsed = 0;
    for (size_t i = 0; i < 3; ++i)
    {
        // Stops one second short of the gift to see the timer at 1 and the gift not yet ready.
        // With times of 60 and 180, the runs would be 59 and 1, then 119 and 1.
        RunSeconds(times[i] - elapsed - 1);
        EXPECT_EQ(ButtonTimer().Value(), 1) << "gift " << i;
        EXPECT_FALSE(m_Popup->Gifts()[i]->IsReady());
        RunSeconds(1);
        elapsed = times[i];
        EXPECT_TRUE(m_Popup->Gifts()[i]->IsReady()) << "gift " << i;
        EXPECT_TRUE(ButtonReady());
        EXPECT_TRUE(ButtonPart("Ready").ActiveSelf());
        EXPECT_EQ(ButtonTimer().Value(), times[i + 1] - times[i]) << "gift " << i;
    }
    const Engine::UIText* label =
        ButtonPart("NotReady").GetTransform().FindDeep("Face")->Owner().GetComponent<Engine::UIText>();
    // The expected text suits a gap of whole minutes below ten: 300 s would read "05:00".
    EXPECT_EQ(label->Text(), "0" + std::to_string((times[3] - times[2]) / 60) + ":00");
}

TEST_F(UIGiftsTest, CollectingPaysOnceEmptiesTheRowAndTheButtonWaitsOnlyWhenNoReadyGiftIsLeft)
{
    UIGiftListItem* first = ItemOf(0);
    UIGiftListItem* second = ItemOf(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Running to the second gift's time makes both ready, because the first is due no later.
    RunSeconds(m_Popup->Gifts()[1]->Time());
    ASSERT_TRUE(first->Gift()->IsReady() && second->Gift()->IsReady());
    EXPECT_EQ(first->GetTransform()
                  .FindDeep("Title")
                  ->FindDeep("Face")
                  ->Owner()
                  .GetComponent<Engine::UIText>()
                  ->Text(),
              first->Gift()->Title());

    const int32_t before = Coins::Value();
    Collect(*first);
    // The cast to a reference throws if the gift is of another kind, so the first two gifts in the
    // list must be coin gifts.
    EXPECT_EQ(Coins::Value(), before + dynamic_cast<CoinsGift&>(*first->Gift()).Amount());
    EXPECT_EQ(m_Collected, std::vector<GiftData*>{first->Gift()});
    EXPECT_TRUE(first->Gift()->IsCollected());
    // With both parts hidden, the row shows neither the collect state nor a countdown.
    EXPECT_FALSE(first->GetTransform().FindDeep("Ready")->Owner().ActiveSelf());
    EXPECT_FALSE(first->GetTransform().FindDeep("NotReady")->Owner().ActiveSelf());
    // The second gift still waits: the button keeps its ready look.
    EXPECT_TRUE(ButtonReady());
    EXPECT_TRUE(ButtonPart("Ready").ActiveSelf());

    Collect(*second);
    // Measured from the balance before either collection, so a second payment for the first gift
    // would show up here.
    EXPECT_EQ(Coins::Value(), before + dynamic_cast<CoinsGift&>(*first->Gift()).Amount() +
                                  dynamic_cast<CoinsGift&>(*second->Gift()).Amount());
    EXPECT_EQ(m_Collected.size(), 2u);
    // With the last ready gift collected, the flag drops and the button returns to its countdown
    // part.
    EXPECT_FALSE(ButtonReady());
    EXPECT_FALSE(ButtonPart("Ready").ActiveSelf());
    EXPECT_TRUE(ButtonPart("NotReady").ActiveSelf());
    // A collected gift is never ready again in the run.
    first->Gift()->MarkReady();
    EXPECT_FALSE(first->Gift()->IsReady());
}

} // namespace
