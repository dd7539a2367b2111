// Share and rate: the store address and the invitation built from it, the clipboard and the toast
// standing in for the share sheet, one share at a time until the focus is back, the store page
// opened through the device's opener (never a shell), and the counters' ranges.

#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "monetization/Sharing/ShareService.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Monetization::ShareService;

// Written out in full and not put together from the service's own parts, so a change to any of
// them shows up as a failure.
constexpr const char* Address = "https://play.google.com/store/apps/details?id=com.moltensummit.game";

// The device's opener is replaced by one that only notes the address, so no browser starts. The
// share object gets its toast as it is made, and one frame runs before the test body so that the
// component is under way.
class ShareServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime.GetDevice().SetUrlOpener([this](std::string_view url) {
            // The view is copied into a string because it need not stay valid after the call.
            m_Opened.emplace_back(url);
            return true;
        });
        m_Toast = &Engine::SceneObject::Create("Toast");
        ShareService::Parts parts;
        parts.Toast = m_Toast;
        m_Share = &Engine::SceneObject::Create("Share").AddComponent<ShareService>(parts);
        Frame();
    }

    void Frame() { m_Runtime.RunFrame(1.0 / 60.0); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }
    const std::string& Clipboard() { return m_Runtime.GetDevice().ClipboardText(); }

    Engine::Runtime m_Runtime;
    ShareService* m_Share = nullptr;
    Engine::SceneObject* m_Toast = nullptr;
    std::vector<std::string> m_Opened;
};

TEST_F(ShareServiceTest, TheInvitationEndsInTheStoreAddress)
{
    EXPECT_EQ(m_Share->StoreAddress(), Address);
    // Message and address are joined with nothing between them, so a message brings its own space,
    // as "Come along: " does below.
    EXPECT_EQ(m_Share->ShareTextContent(), m_Share->ShareMsg() + Address);
    m_Share->SetShareMsg("");
    EXPECT_EQ(m_Share->ShareTextContent(), Address) << "no separator, nothing else";
    m_Share->SetShareMsg("Come along: ");
    m_Share->ShareText();
    Frame();
    EXPECT_EQ(Clipboard(), std::string("Come along: ") + Address);
}

TEST_F(ShareServiceTest, RatingOpensTheStorePageThroughTheDevice)
{
    m_Share->RateMarket();
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0], Address);
    // A store host set to something that is not a web address is refused before any opener runs.
    m_Share->SetStoreHost("file:///etc");
    m_Share->RateMarket();
    EXPECT_EQ(m_Opened.size(), 1u);
}

TEST_F(ShareServiceTest, ASecondPressWhileTheShareIsAwayStartsNoSecondShare)
{
    // With the focus gone before the press, the share cannot finish and stays in process, which is
    // the state the second press has to meet.
    m_Runtime.SetFocus(false);
    m_Share->ShareText();
    Frame();
    ASSERT_TRUE(m_Share->IsProcessing());
    // A marker in the clipboard: a second share would overwrite it, while the first has already
    // done its copying.
    m_Runtime.GetDevice().SetClipboardText("something else");
    m_Share->ShareText();
    Frames(5);
    EXPECT_EQ(Clipboard(), "something else") << "the second press was ignored";
    m_Runtime.SetFocus(true);
    Frames(2);
    EXPECT_FALSE(m_Share->IsProcessing());
    // Once the focus has come back the service takes a press again, so the marker gives way to the
    // invitation.
    m_Share->ShareText();
    Frame();
    EXPECT_EQ(Clipboard(), m_Share->ShareTextContent());
}

TEST_F(ShareServiceTest, TheToastShowsForAMomentAfterAShare)
{
    EXPECT_FALSE(m_Toast->ActiveSelf());
    m_Share->ShareText();
    Frame();
    EXPECT_TRUE(m_Toast->ActiveSelf());
    EXPECT_FALSE(m_Share->IsProcessing()) << "with the focus never lost, the share is over at once";
    // The seconds become frames at 60 a second. The cast drops a part frame, and the two extra
    // frames leave room for that and for the toast to be put away; 1.5 s, say, would give 90 + 2 =
    // 92 frames.
    Frames(static_cast<int>(ShareService::ToastSeconds * 60.0f) + 2);
    EXPECT_FALSE(m_Toast->ActiveSelf());
}

// Each seed gets a fresh runtime, seeded before the share object exists so that its draws follow
// from that seed. An ASSERT ends the loop at the first seed out of range. The component is made
// without parts here, so it must also run without a toast.
TEST(ShareServiceCounters, StayInTheirRanges)
{
    for (uint32_t seed = 0; seed < 300; ++seed)
    {
        Engine::Runtime runtime;
        runtime.GetRandom().SetSeed(seed);
        ShareService& share = Engine::SceneObject::Create("Share").AddComponent<ShareService>();
        runtime.RunFrame(1.0 / 60.0);
        ASSERT_GE(share.HeartCount(), 1000);
        ASSERT_LE(share.HeartCount(), 1999);
        ASSERT_GE(share.ShareCount(), 500);
        ASSERT_LE(share.ShareCount(), 999);
    }
}

} // namespace
