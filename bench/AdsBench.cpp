// One frame of the game's loop with the advertising running: the orchestrator polling the house-ad
// stand-in and the full-screen card up (its close button ready), headless, so the widget layout
// and events run and the drawing is dropped. Allocations per frame once the card is shown are
// reported (target 0); "Waiting" is the same loop with an advertisement loaded and none shown.

#include "AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "monetization/Ads/HouseAdPlatform.h"
#include "monetization/MonetizationManager.h"
#include "monetization/Platforms/MonetizationPlatforms.h"
#include "monetization/keys.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace Monetization;

void AdsFrames(benchmark::State& state, bool closeTheFirst)
{
    Kitbase::KitbaseDomain::Reset();
    {
        Engine::Runtime runtime;
        runtime.AddSystem<Engine::Input>().AddScripted();
        MonetizationSettings settings;
        settings.InterstitialUnitId = "0123456789abcdef";
        keys::Configure(settings);
        MonetizationPlatforms::SetStandIns({{}, {}, std::nullopt, true, true});
        runtime.CreateObject("MonetizationManager").AddComponent<MonetizationManager>();
        // The first card loads and shows; past its close delay it waits for the player.
        for (int i = 0; i < 240; ++i)
        {
            runtime.RunFrame(1.0 / 60.0);
        }
        if (closeTheFirst)
        {
            MonetizationPlatforms::HouseAds()->CloseShowing();
            for (int i = 0; i < 120; ++i)
            {
                runtime.RunFrame(1.0 / 60.0);
            }
        }
        uint64_t allocations = 0;
        uint64_t frames = 0;
        for (auto _ : state)
        {
            AllocationCounter::Scope scope;
            runtime.RunFrame(1.0 / 60.0);
            allocations += scope.Allocations();
            ++frames;
        }
        state.counters["card_shown"] = MonetizationPlatforms::HouseAds()->ShowingCard() ? 1 : 0;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    Kitbase::KitbaseDomain::Reset();
}

void BM_AdsFrameCardShown(benchmark::State& state)
{
    AdsFrames(state, false);
}
BENCHMARK(BM_AdsFrameCardShown)->Unit(benchmark::kMicrosecond);

void BM_AdsFrameWaiting(benchmark::State& state)
{
    AdsFrames(state, true);
}
BENCHMARK(BM_AdsFrameWaiting)->Unit(benchmark::kMicrosecond);

} // namespace
