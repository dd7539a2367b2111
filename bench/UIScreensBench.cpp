// CPU time of one frame of the game's own screens, headless, with the whole main scene running:
// the menu ("Menu"), a match under way with its HUD, chat, bubbles and sound ("Match"), and the
// finish window once its reward has landed ("Finish"). Each frame is the
// runtime's frame (the screens' own updates, layout and events) and the drawing into the screen
// overlay's lists; a headless frame draws nothing, so the drawing follows the frame on a fresh
// layout (what the frame laid out may have gone at its end). Allocations per frame once the screen
// is shown are reported (target 0).

#include "MeasureDrawnFrames.h"
#include "ShippedGame.h"
#include "app/MainScene.h"
#include "app/TestMap.h"
#include "controller/Events/Events.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenDraw.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"
#include "framework/UI/UICoinAnimation.h"
#include "game/Maps/LavaMapData.h"
#include "framework/UI/UIManager.h"
#include "kitbase/Events/EventHandler.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{

struct Screens : ShippedGame
{
    std::vector<Engine::QuadVertex> Vertices;
    std::vector<Engine::QuadBatch> Batches;
    Engine::ScreenDraw Screen{Vertices, Batches};
    bool Ready = false;

    Screens()
    {
        runtime->AddSystem<Engine::Input>();
        if (!loaded)
        {
            return;
        }
        App::MainScene::Register(*runtime, {App::TestMap::DataPath});
        Ready = runtime->Scenes().LoadMainScene(App::MainScene::Name);
        if (Ready)
        {
            Framework::UIManager::Instance()->GetComponent<Engine::Canvas>()->SetScreenSize({1280, 720});
        }
        // Past the ads' start and the first layouts.
        Frames(60);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Step();
        }
    }

    void Step()
    {
        runtime->RunFrame(1.0 / 60.0);
        Engine::UISystem& ui = Engine::UISystem::Get();
        ui.Layout();
        Screen.Clear();
        ui.Draw(Screen);
    }
};

void BM_UIScreenMenu(benchmark::State& state)
{
    Screens screens;
    if (!screens.Ready)
    {
        state.SkipWithError("the main scene did not load");
        return;
    }
    MeasureDrawnFrames(state, screens);
}
BENCHMARK(BM_UIScreenMenu)->Unit(benchmark::kMicrosecond);

void BM_UIScreenMatch(benchmark::State& state)
{
    Screens screens;
    if (!screens.Ready)
    {
        state.SkipWithError("the main scene did not load");
        return;
    }
    // Lava slow enough that the match outlasts the measured frames.
    screens.runtime->GetResources().Load<LavaMapData>(App::TestMap::DataPath)->SetLavaMovementDuration(600);
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    framework->StartGame();
    for (int i = 0; i < 600 && !(framework->CurrentMatch() && framework->CurrentMatch()->IsActive()); ++i)
    {
        screens.Step();
    }
    if (!framework->CurrentMatch() || !framework->CurrentMatch()->IsActive())
    {
        state.SkipWithError("the match did not start");
        return;
    }
    // Past the countdown and the first chat lines of the bots.
    screens.Frames(60 * 10);
    MeasureDrawnFrames(state, screens);
}
BENCHMARK(BM_UIScreenMatch)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_UIScreenFinish(benchmark::State& state)
{
    Screens screens;
    if (!screens.Ready)
    {
        state.SkipWithError("the main scene did not load");
        return;
    }
    Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Win);
    // The reward lands within 3.5 s; measured after, with the window showing its outcome.
    screens.Frames(60 * 4);
    MeasureDrawnFrames(state, screens);
}
BENCHMARK(BM_UIScreenFinish)->Unit(benchmark::kMicrosecond);

} // namespace
