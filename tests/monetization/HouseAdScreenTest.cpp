// The house advertisement on screen: it covers the game, its close button waits two seconds, and
// the player's click on it then closes the card and makes the orchestrator load the next one.

#include "monetization/Ads/HouseAdScreen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "monetization/Ads/HouseAdPlatform.h"
#include "monetization/MonetizationManager.h"
#include "monetization/Platforms/MonetizationPlatforms.h"
#include "monetization/keys.h"

#include <gtest/gtest.h>

namespace
{

using namespace Monetization;

TEST(HouseAdScreen, TheCloseButtonClosesTheCardOnlyOnceItsDelayHasPassed)
{
    Kitbase::KitbaseDomain::Reset();
    {
        Engine::Runtime runtime;
        Engine::ScriptedInput& pointer = runtime.AddSystem<Engine::Input>().AddScripted();
        MonetizationSettings settings;
        settings.InterstitialUnitId = "0123456789abcdef";
        keys::Configure(settings);
        MonetizationPlatforms::SetStandIns({{}, {}, std::nullopt, true, true});
        runtime.CreateObject("MonetizationManager").AddComponent<MonetizationManager>();
        auto frames = [&](int count)
        {
            for (int i = 0; i < count; ++i)
            {
                runtime.RunFrame(1.0 / 60.0);
            }
        };
        auto click = [&](const glm::vec2& point)
        {
            pointer.SetPointer(true, point);
            frames(1);
            pointer.SetPointer(false, point);
            frames(1);
        };

        // The first advertisement loads in a second and is shown at once.
        frames(70);
        std::vector<Monetization::HouseAdScreen*> screens;
        runtime.FindObjectsOfType(screens);
        ASSERT_EQ(screens.size(), 1u);
        HouseAdScreen& screen = *screens[0];
        ASSERT_TRUE(screen.IsShowing());
        const glm::vec4 box =
            screen.CloseButton()->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
        const glm::vec2 closeCentre{box.x + box.z / 2.0f, box.y + box.w / 2.0f};

        click(closeCentre);
        frames(1);
        EXPECT_TRUE(screen.IsShowing()) << "closed before its two seconds";

        frames(120);
        click(closeCentre);
        frames(1);
        EXPECT_FALSE(screen.IsShowing());
        EXPECT_EQ(MonetizationPlatforms::HouseAds()->ShowingCard(), nullptr);

        // The next one loads at once and waits for the game's request.
        frames(70);
        EXPECT_TRUE(MonetizationPlatforms::HouseAds()->IsInterstitialReady(settings.InterstitialUnitId));
        EXPECT_FALSE(screen.IsShowing());
        MonetizationManager::Instance()->ShowInterstitial();
        frames(2);
        EXPECT_TRUE(screen.IsShowing());
    }
    Kitbase::KitbaseDomain::Reset();
}

} // namespace
