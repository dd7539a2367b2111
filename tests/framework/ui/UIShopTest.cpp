// The skin shop, driven by a scripted pointer over the real catalogue: buying charges once and
// wears the skin, too few coins shake the item, the counter and the buy button and change
// nothing, the buy button repeats the attempt, pages switch as tabs, the list follows the shop
// order, and the menu's model follows the worn skin.

#include "framework/ui/UIScreensFixture.h"

#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIText.h"
#include "framework/Core/Coins.h"
#include "framework/Core/SaveManager.h"
#include "framework/Skins/SkinData.h"
#include "framework/Skins/SkinManager.h"
#include "framework/UI/Menu/UICurrentSkin.h"
#include "framework/UI/Shop/SkinShopRotation.h"
#include "framework/UI/Shop/UIPreviewBuyButton.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/Shop/UISkinShopPage.h"
#include "framework/UI/Shop/UISkinShopResizer.h"
#include "framework/UI/Shop/UISkinShopScroll.h"
#include "framework/UI/Shop/UISkinShopScrollItem.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/Windows/UIMenuWindow.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace
{

using namespace Framework::UI::Shop;
using Framework::Coins;
using Framework::SaveManager;

// Drives the skin shop by pointer clicks and reads the results back from the balance, the store,
// the saved skin and the scene tree. Every test on this fixture but the layout one starts with
// OpenShop, which sets the balance and goes in through the menu. The helpers search the scene anew
// on each call, since a purchase rebuilds the list and an entry held from before a tap may be
// gone. A shake lasts half a second, so the tests read it right after a frame and wait it out
// before starting another. The resizer test at the end is plain arithmetic and needs no game.
class UIShopTest : public Tests::UIScreensFixture
{
protected:
    // The game's menu up, the balance set, then the shop opened with the menu's Shop button.
    UIShopWindow& OpenShop(int32_t balance)
    {
        StartGame();
        // Set once the game is up and before the shop opens, so the first tap is judged against
        // exactly this balance.
        Coins::SetValue(balance);
        Framework::UI::UIMenuWindow& menu = *Framework::UIManager::Instance()->MenuWindow();
        Click(*ButtonNamed(menu, "Shop"));
        UIShopWindow& shop = *Framework::UIManager::Instance()->ShopWindow();
        EXPECT_TRUE(shop.IsOpened());
        EXPECT_FALSE(menu.IsOpened());
        return shop;
    }

    static UISkinShopPage& SkinsPage(UIShopWindow& shop)
    {
        // FindPage gives the page by its kind only; the cast reaches what just the skin page has,
        // its scroll and its previewed item.
        return *dynamic_cast<UISkinShopPage*>(shop.FindPage(ShopPage::PlayerCharacters));
    }

    static std::vector<UISkinShopScrollItem*> Items(UIShopWindow& shop)
    {
        std::vector<UISkinShopScrollItem*> items;
        // The sequence collected here is what the shop-order test takes for the order of the list.
        SkinsPage(shop).Scroll()->Content()->Owner().GetComponentsInChildren(items);
        return items;
    }

    static UISkinShopScrollItem& Item(UIShopWindow& shop, const std::string& skin)
    {
        for (UISkinShopScrollItem* item : Items(shop))
        {
            if (item->Skin()->Name() == skin)
            {
                return *item;
            }
        }
        // ADD_FAILURE marks the test as failed but lets it run on, so an entry still has to be
        // returned; the first one stands in.
        ADD_FAILURE() << "no entry for " << skin;
        return *Items(shop).front();
    }

    static bool Shown(const Engine::Component& under, const char* name)
    {
        // A child that isn't there counts as not shown, so a false result doesn't tell a missing
        // object from a hidden one.
        Engine::Transform* found = under.GetTransform().FindDeep(name);
        return found && found->Owner().ActiveInHierarchy();
    }

    // The names of the models in a container: exactly one when a skin is shown.
    static std::vector<std::string> Models(const Engine::Transform& container)
    {
        std::vector<std::string> names;
        // Only direct children are counted, so the parts inside a model don't add names of their
        // own.
        for (const Engine::Transform* child : container.Children())
        {
            names.push_back(child->Owner().Name());
        }
        return names;
    }

    static bool Turned(const Engine::Component& widget)
    {
        // An exact comparison with the identity rotation is enough, because a finished shake
        // leaves the widget exactly upright, with no small angle left over.
        return widget.GetTransform().LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }

    void TapItem(UIShopWindow& shop, const std::string& skin)
    {
        Click(*Item(shop, skin).GetComponent<Engine::UIButton>());
    }

    // Only the presence of the key counts, "IsBuyed_Bunny" for example, whatever value is stored
    // under it. The odd spelling is part of the key and must match the one the shop writes.
    bool Bought(const std::string& skin) { return Runtime().Store().HasKey("IsBuyed_" + skin); }
};

// Covers the boundary where the balance equals the price. One tap must then change the coins, the
// store, the saved skin, the shown model and the list's markers together. The later taps run on a
// balance of zero, so wearing an owned skin can't depend on having its price at hand.
TEST_F(UIShopTest, ATapBuysWhatTheBalanceCoversChargingOnceAndWearsIt)
{
    UIShopWindow& shop = OpenShop(300);
    EXPECT_EQ(SaveManager::SavedPlayerSkin(), "Schoolgirl");
    EXPECT_EQ(Models(*shop.PlayerSkinContainer()), std::vector<std::string>{"Schoolgirl"});

    TapItem(shop, "Bunny"); // 300 coins: the whole balance
    EXPECT_EQ(Coins::Value(), 0);
    EXPECT_TRUE(Bought("Bunny"));
    EXPECT_EQ(SaveManager::SavedPlayerSkin(), "Bunny");
    EXPECT_EQ(Models(*shop.PlayerSkinContainer()), std::vector<std::string>{"Bunny"});
    EXPECT_FALSE(shop.PreviewBuyButton()->Owner().ActiveInHierarchy()) << "bought at once, no preview";
    // The rebuilt list: the marker moved, the price tag went.
    EXPECT_TRUE(Shown(Item(shop, "Bunny"), "Selected"));
    EXPECT_FALSE(Shown(Item(shop, "Bunny"), "Price"));
    EXPECT_FALSE(Shown(Item(shop, "Schoolgirl"), "Selected"));

    // Tapping the worn skin does nothing; a bought one is worn again without touching coins.
    TapItem(shop, "Bunny");
    // Schoolgirl was worn from the start and has no purchase here. Going back to Bunny afterwards,
    // with no coins left, works only if the purchase was remembered.
    TapItem(shop, "Schoolgirl");
    EXPECT_EQ(Coins::Value(), 0);
    EXPECT_EQ(SaveManager::SavedPlayerSkin(), "Schoolgirl");
    TapItem(shop, "Bunny");
    EXPECT_EQ(Coins::Value(), 0) << "charged once";
    EXPECT_EQ(SaveManager::SavedPlayerSkin(), "Bunny");
    // Free skins never show a price, bought or not.
    EXPECT_FALSE(Shown(Item(shop, "Explorer"), "Price"));
    // The counterpart to Explorer: an unbought skin with a price does show its tag, so the check
    // above doesn't pass merely because tags are missing everywhere.
    EXPECT_TRUE(Shown(Item(shop, "Ninja"), "Price"));
}

// The balance of 299 is one coin short of Bunny's 300, the nearest possible miss. The test then
// follows the buy button through a second refusal and a successful purchase.
TEST_F(UIShopTest, TooFewCoinsShakeThreeThingsChangeNothingAndPreviewWithThePrice)
{
    UIShopWindow& shop = OpenShop(299);
    TapItem(shop, "Bunny");
    // Gives the shakes one frame to turn their widgets; the rotations are read before they come
    // back upright.
    Frame();
    EXPECT_EQ(Coins::Value(), 299);
    EXPECT_FALSE(Bought("Bunny"));
    EXPECT_EQ(SaveManager::SavedPlayerSkin(), "Schoolgirl");
    EXPECT_TRUE(Turned(Item(shop, "Bunny")));
    EXPECT_TRUE(Turned(*shop.CoinsUI()));
    EXPECT_TRUE(Turned(*shop.PreviewBuyButton()));
    // The preview: the skin's model and the buy button at its price.
    UIPreviewBuyButton& buy = *shop.PreviewBuyButton();
    EXPECT_TRUE(buy.Owner().ActiveInHierarchy());
    EXPECT_EQ(buy.GetTransform().FindDeep("Face")->Owner().GetComponent<Engine::UIText>()->Text(), "300");
    EXPECT_EQ(Models(*shop.PlayerSkinContainer()), std::vector<std::string>{"Bunny"});
    // Compares addresses: the page must remember the very entry that is in the list now, not one
    // from an earlier build of it.
    EXPECT_EQ(SkinsPage(shop).PreviewSkinItem(), &Item(shop, "Bunny"));

    // The buy button repeats the attempt: still too few, still nothing stored.
    RunUntil([&] { return !Turned(buy); }, 60);
    Click(*buy.Button());
    Frame();
    EXPECT_TRUE(Turned(buy));
    EXPECT_FALSE(Bought("Bunny"));
    EXPECT_EQ(Coins::Value(), 299);

    // With the coins it buys the previewed skin.
    Coins::SetValue(1000);
    RunUntil([&] { return !Turned(buy); }, 60);
    Click(*buy.Button());
    EXPECT_TRUE(Bought("Bunny"));
    // 1000 - 300 = 700: the two refused attempts cost nothing and the purchase was charged once.
    EXPECT_EQ(Coins::Value(), 700);
    EXPECT_EQ(SaveManager::SavedPlayerSkin(), "Bunny");
    EXPECT_FALSE(buy.Owner().ActiveInHierarchy());
}

TEST_F(UIShopTest, PagesAreTabsAndTheListFollowsTheShopOrder)
{
    UIShopWindow& shop = OpenShop(0);
    std::vector<int> order;
    for (const UISkinShopScrollItem* item : Items(shop))
    {
        order.push_back(item->Skin()->SortIndex());
    }
    // The sizes must match as well, because a list with skins left out could still be in order.
    EXPECT_EQ(order.size(), Framework::SkinManager::Instance()->Skins().size());
    // Equal sort indices next to each other are accepted; only a step down fails.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    Engine::Component& skinsTab = *ButtonNamed(shop, "SkinsTab");
    Engine::Component& coinsTab = *ButtonNamed(shop, "CoinsTab");
    EXPECT_TRUE(Shown(skinsTab, "Active"));
    EXPECT_TRUE(Shown(coinsTab, "Inactive"));
    Click(*coinsTab.GetComponent<Engine::UIButton>());
    EXPECT_EQ(shop.CurrentPage()->Page(), ShopPage::Coins);
    EXPECT_FALSE(SkinsPage(shop).Owner().ActiveInHierarchy());
    EXPECT_TRUE(Shown(coinsTab, "Active"));
    EXPECT_TRUE(Shown(skinsTab, "Inactive"));

    // A kind with no page hides them all and keeps the current one; the tabs still hear of it.
    int heard = 0;
    // Counting starts after the click on the coins tab, so the two SetPage calls below account for
    // the expected 2, the one for a kind without a page included.
    shop.OnPageChanged().AddListener([&heard](ShopPage) { ++heard; });
    shop.SetPage(ShopPage::EnemyCharacters);
    EXPECT_EQ(shop.CurrentPage()->Page(), ShopPage::Coins);
    EXPECT_FALSE(shop.CurrentPage()->Owner().ActiveInHierarchy());
    EXPECT_TRUE(Shown(coinsTab, "Inactive"));
    shop.SetPage(ShopPage::PlayerCharacters);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(shop.CurrentPage(), &SkinsPage(shop));
}

TEST_F(UIShopTest, BackInTheMenuThePreviewWearsTheSkinChosenInTheShopAndTheShopLetsGoOfItsModel)
{
    UIShopWindow& shop = OpenShop(5000);
    TapItem(shop, "Ninja");
    Click(*ButtonNamed(shop, "Back"));
    Framework::UI::UIMenuWindow& menu = *Framework::UIManager::Instance()->MenuWindow();
    EXPECT_TRUE(menu.IsOpened());
    EXPECT_FALSE(shop.IsOpened());
    // The container lies in the closed shop, so a model left in it would stay alive unseen beside
    // the one in the menu.
    EXPECT_TRUE(Models(*shop.PlayerSkinContainer()).empty());
    Framework::UI::UICurrentSkin& current = *Find<Framework::UI::UICurrentSkin>();
    EXPECT_EQ(Models(*current.Container()), std::vector<std::string>{"Ninja"});
    // Shown again and again, it keeps one model.
    current.Owner().SetActive(false);
    // Each showing has to replace the model. If it added one instead, the first and these two
    // rounds would leave three.
    current.Owner().SetActive(true);
    current.Owner().SetActive(false);
    current.Owner().SetActive(true);
    EXPECT_EQ(Models(*current.Container()), std::vector<std::string>{"Ninja"});
}

TEST_F(UIShopTest, ADragTurnsTheShownModelAboutItsUpAxis)
{
    UIShopWindow& shop = OpenShop(0);
    Engine::Transform& model = *shop.PlayerSkinContainer()->GetChild(0);
    ASSERT_NE(model.Owner().GetComponent<SkinShopRotation>(), nullptr);
    const float before = model.LocalEulerAngles().y;
    // The press gets a frame of its own, so the movement that follows is measured from a pointer
    // already held down.
    m_Script->SetPointer(true, {300.0f, 300.0f});
    Frame();
    m_Script->MovePointer({20.0f, 0.0f}); // 20 px to the right: 2 units of "Mouse X"
    Frame();
    // Released where the move ended, 300 + 20 = 320, so letting go adds no movement.
    m_Script->SetPointer(false, {320.0f, 300.0f});
    Frame();
    const float turned = model.LocalEulerAngles().y - before;
    // The expected turn is -300 * 2 / 60 = -10 degrees for one frame of 1/60 s. The remainder
    // folds the difference into -180 to 180, so a wrap from 5 to 355, a difference of 350, still
    // reads as -10.
    EXPECT_NEAR(std::remainder(turned, 360.0f), -300.0f * 2.0f / 60.0f, 0.5f);
}

TEST_F(UIShopTest, TheMenusShopButtonPreviewAndNicknameFitEveryScreenShapeBesideTheRest)
{
    StartGame();
    Framework::UI::UIMenuWindow& menu = *Framework::UIManager::Instance()->MenuWindow();
    UIShopWindow& shop = *Framework::UIManager::Instance()->ShopWindow();
    const auto box = [](const Engine::Component& under, const char* name) {
        return under.GetTransform().FindDeep(name)->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
    };
    // A rectangle is x, y, width and height; half a pixel is allowed on each side for rounding.
    const auto inside = [](const glm::vec4& b, const glm::ivec2& screen) {
        return b.x >= -0.5f && b.y >= -0.5f && b.x + b.z <= screen.x + 0.5f && b.y + b.w <= screen.y + 0.5f;
    };
    // The comparisons are strict, so boxes that only touch don't overlap: with one ending at x =
    // 100 and the next starting there, 100 < 100 is false.
    const auto overlap = [](const glm::vec4& a, const glm::vec4& b) {
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    };
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2560, 1080), glm::ivec2(540, 1170)})
    {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Canvas().SetScreenSize(screen);
        menu.Show();
        // Two frames let the new screen size reach the rectangles before they are measured.
        Frame();
        Frame();
        for (const char* mine : {"Shop", "CurrentSkin", "Nickname"})
        {
            EXPECT_TRUE(inside(box(menu, mine), screen)) << mine;
            for (const char* other : {"Logo", "Start", "Exit", "Coins", "Shop", "CurrentSkin", "Nickname"})
            {
                // The string_view makes this compare the text and not two pointers; without the
                // test each widget would be found to overlap itself.
                if (std::string_view(mine) != other)
                {
                    EXPECT_FALSE(overlap(box(menu, mine), box(menu, other))) << mine << " on " << other;
                }
            }
        }
        shop.SetPage(ShopPage::PlayerCharacters);
        Frame();
        for (const char* piece : {"Back", "Title", "Coins", "Stage", "List", "SkinsTab", "CoinsTab"})
        {
            EXPECT_TRUE(inside(box(shop, piece), screen)) << "shop: " << piece;
        }
        EXPECT_FALSE(overlap(box(shop, "Stage"), box(shop, "List")));
        EXPECT_FALSE(overlap(box(shop, "Title"), box(shop, "Coins")));
    }
}

TEST_F(UIShopTest, KeysStartOnTheFirstTabAndGoDownIntoTheList)
{
    UIShopWindow& shop = OpenShop(0);
    Frame();
    Engine::UIEventSystem& events = Engine::UIEventSystem::Get();
    EXPECT_EQ(events.Selected(), ButtonNamed(shop, "SkinsTab"));
    m_Script->TapKey(Engine::Key::Down);
    Frame();
    // An assertion that stops the test, since the next line dereferences the selection.
    ASSERT_NE(events.Selected(), nullptr);
    EXPECT_NE(events.Selected()->GetComponent<UISkinShopScrollItem>(), nullptr);
}

// The scale is 16/9 divided by the aspect, held between 0.8 and 1.2. An aspect of 2 gives 1.7778 /
// 2 = 0.8889 and 1.5 gives 1.1852. 21/9 would give 0.762 and is raised to 0.8; 4/3 would give
// 1.333 and is cut to 1.2.
TEST(UISkinShopResizerTest, TheModelScalesWithTheScreensShapeWithinItsLimits)
{
    const UISkinShopResizer resizer;
    const struct
    {
        float Aspect;
        float Scale;
    } cases[] = {{16.0f / 9.0f, 1.0f}, {2.0f, 0.8889f}, {21.0f / 9.0f, 0.8f}, {4.0f / 3.0f, 1.2f}, {1.5f, 1.1852f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(resizer.ScaleFor(c.Aspect), c.Scale, 1e-3f) << c.Aspect;
    }
}

} // namespace
