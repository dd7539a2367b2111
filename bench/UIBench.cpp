// CPU time of the widget layer for one frame of a menu-like screen of about two hundred widgets
// (buttons, a thirty-row scrolling list, a grid, a text field, a bar and a radial timer): "Layout"
// lays every widget out; "Frame" is the whole overlay step (layout, pointer and focus events, the
// scroll views' motion, layout again and the drawing into the screen overlay's lists), with the
// pointer moving over the screen. Allocations per frame once shown are reported (target 0).

#include "MeasureDrawnFrames.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenDraw.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UISystem.h"

#include "../tests/engine/ui/UIDemoScreen.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{

struct MenuBench
{
    Engine::Runtime Runtime;
    Engine::ScriptedInput* Script = nullptr;
    std::vector<Engine::QuadVertex> Vertices;
    std::vector<Engine::QuadBatch> Batches;
    Engine::ScreenDraw Screen{Vertices, Batches};
    UITest::DemoScreen Demo;
    int Frame = 0;

    MenuBench()
    {
        Script = &Runtime.AddSystem<Engine::Input>().AddScripted();
        Demo = UITest::DemoBuilder().Build();
        Demo.Canvas->SetScreenSize({1920, 1080});
        for (int i = 0; i < 5; ++i)
        {
            Step();
        }
    }

    // One frame: the overlay step as the runtime runs it, then the drawing it would hand on.
    void Step()
    {
        float t = static_cast<float>(Frame++);
        Script->SetPointer(false,
                           {900.0f + 300.0f * std::sin(t * 0.05f), 540.0f + 300.0f * std::cos(t * 0.03f)});
        Runtime.GetSystem<Engine::Input>()->Poll(1.0f / 60.0f);
        Engine::UISystem& ui = Engine::UISystem::Get();
        ui.OnOverlay();
        Screen.Clear();
        ui.Draw(Screen);
    }
};

void BM_UIMenuLayout(benchmark::State& state)
{
    MenuBench bench;
    Engine::UISystem& ui = Engine::UISystem::Get();
    for (auto _ : state)
    {
        ui.Layout();
        benchmark::DoNotOptimize(ui.Entries().data());
    }
    state.counters["widgets"] = bench.Demo.Widgets;
    state.counters["drawn"] = static_cast<double>(ui.Entries().size());
}
BENCHMARK(BM_UIMenuLayout)->Unit(benchmark::kMicrosecond);

void BM_UIMenuFrame(benchmark::State& state)
{
    MenuBench bench;
    MeasureDrawnFrames(state, bench);
}
BENCHMARK(BM_UIMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
