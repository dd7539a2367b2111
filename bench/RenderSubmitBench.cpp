// CPU time of the renderer's submission for one frame of a match-sized scene: six skinned
// characters (each bone's part drawn at its bone), forty map blocks, a lava pool, the sun with shadows and the rig's
// camera. "Submit" hands the draw lists to a backend that draws nothing (our side of the frame:
// finding cameras and renderers, culling, building and sorting the lists); "Gl" draws through
// OpenGL when a display is there (under Xvfb that is Mesa's software rasteriser, so it mostly
// measures Mesa). The target for Submit is under 2 ms.

#include "AllocationCounter.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "controller/Camera/CameraController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace
{

// A window that takes the frame and draws nothing: what is left is the submission's CPU work.
class DiscardingBackend : public Engine::RenderBackend
{
public:
    const char* Name() const override { return "discard"; }
    bool IsHeadless() const override { return false; }
    glm::ivec2 DrawableSize() const override { return {1280, 720}; }
    void PumpEvents(Engine::WindowEvents&) override {}
    void Draw(const Engine::FrameDraw& frame, Engine::RenderStats& stats) override
    {
        benchmark::DoNotOptimize(&frame);
        stats.Views = static_cast<int>(frame.Views.size());
        stats.DrawCalls = static_cast<int>(frame.Meshes.size() + frame.ShadowCasters.size());
    }
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void SetVSync(bool) override {}
};

void BuildMatchScene()
{
    Engine::SceneObject& sun = Engine::SceneObject::Create("Sun");
    sun.AddComponent<Engine::DirectionalLight>();
    sun.GetTransform().SetEulerAngles({48.0f, -35.0f, 0.0f});

    auto stone = Engine::Material::Create({0.55f, 0.52f, 0.48f, 1.0f});
    for (int i = 0; i < 40; ++i)
    {
        Engine::SceneObject& block = Engine::SceneObject::Create("Block");
        block.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({3.0f, 1.0f, 3.0f}), stone);
        block.GetTransform().SetPosition({static_cast<float>(i % 8) * 4.0f - 14.0f, static_cast<float>(i) * 0.5f,
                                          static_cast<float>(i / 8) * 4.0f});
    }
    Engine::SceneObject& lava = Engine::SceneObject::Create("Lava");
    lava.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Plane(60.0f, 60.0f, 8), Engine::Material::Lava());

    for (int i = 0; i < 6; ++i)
    {
        // Skinned characters: each bone's part drawn at its bone.
        CharacterSkin& skin = SkinBuilder::Build(SkinBuilder::DefaultTemplate(), "Character");
        skin.Owner().AddComponent<Engine::Animator>();
        skin.GetTransform().SetPosition({static_cast<float>(i) * 1.5f - 4.0f, 0.5f, 6.0f});
    }
    auto* rig = Controller::Camera::CameraController::Instance();
    rig->GetTransform().SetPosition({0.0f, 4.0f, -2.0f});
    rig->GetTransform().LookAt({0.0f, 1.0f, 6.0f});
}

void RunSubmission(benchmark::State& state, std::unique_ptr<Engine::RenderBackend> backend)
{
    Kitbase::KitbaseDomain::Reset();
    {
        Engine::Runtime runtime;
        Engine::RenderSystem& render = runtime.AddSystem<Engine::RenderSystem>(std::move(backend));
        BuildMatchScene();
        for (int i = 0; i < 5; ++i)
        {
            runtime.RunFrame(1.0 / 60.0);
        }
        uint64_t allocations = 0;
        for (auto _ : state)
        {
            AllocationCounter::Scope scope;
            render.OnRender();
            allocations += scope.Allocations();
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
        state.counters["meshes"] = render.Stats().DrawCalls;
    }
    Kitbase::KitbaseDomain::Reset();
}

void BM_RenderSubmitSixCharacters(benchmark::State& state)
{
    RunSubmission(state, std::make_unique<DiscardingBackend>());
}
BENCHMARK(BM_RenderSubmitSixCharacters)->Unit(benchmark::kMicrosecond);

void BM_RenderGlSixCharacters(benchmark::State& state)
{
    std::string problem;
    std::unique_ptr<Engine::RenderBackend> backend =
        std::getenv("DISPLAY") ? Engine::RenderSystem::CreateWindowed(Engine::WindowSettings{}, problem) : nullptr;
    if (!backend)
    {
        state.SkipWithError("no display or no OpenGL 3.3 context");
        return;
    }
    RunSubmission(state, std::move(backend));
}
BENCHMARK(BM_RenderGlSixCharacters)->Unit(benchmark::kMicrosecond);

} // namespace
