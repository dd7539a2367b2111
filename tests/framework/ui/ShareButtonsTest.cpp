// The menu's rate and share buttons pressed with the pointer: the store page goes to the device's
// opener and the invitation to the clipboard, with the toast shown.

#include "framework/ui/UIScreensFixture.h"

#include "engine/device/Device.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "monetization/Sharing/ShareService.h"

namespace
{

class ShareButtonsTest : public Tests::UIScreensFixture
{
};

TEST_F(ShareButtonsTest, TheMenusButtonsRateAndShare)
{
    std::vector<std::string> opened;
    Runtime().GetDevice().SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    StartGame();
    const Framework::UI::UIMenuWindow& menu = *Framework::UIManager::Instance()->MenuWindow();
    const Monetization::ShareService& share = *Find<Monetization::ShareService>();

    Click(*ButtonNamed(menu, "Rate"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], share.StoreAddress());

    Click(*ButtonNamed(menu, "ShareButton"));
    EXPECT_EQ(Runtime().GetDevice().ClipboardText(), share.ShareTextContent());
    EXPECT_TRUE(menu.GetTransform().FindDeep("ShareToast")->Owner().ActiveSelf());
}

} // namespace
