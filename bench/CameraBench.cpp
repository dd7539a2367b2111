// Where the third-person camera ends up on the shipped maps, reported as counters beside the time:
// a camera that follows each climbing bot in turn from behind (as a player keeps it) and how often it
// is pulled in to within a metre of the head; and, at the start, how many bots stand on the line
// between the player's camera and the player.

#include "ShippedGame.h"
#include "app/MainScene.h"
#include "controller/Camera/CameraController.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"
#include "framework/Maps/MapSequence.h"
#include "game/Maps/LavaMapData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace
{

using Controller::Camera::CameraController;
using Controller::Camera::ThirdPerson;

constexpr float AnchorHeight = 1.55f;

struct CameraGame : ShippedGame
{
    // Starts a match on the map with the lava slowed fourfold, so that everybody climbs for 30 s.
    bool Start(benchmark::State& state, size_t index)
    {
        const auto* sequence = runtime->GetResources().Load<Framework::Maps::MapSequence>(
            Framework::Maps::MapSequence::ResourcePath);
        if (!loaded || !sequence || index >= sequence->Maps().size())
        {
            state.SkipWithError("the shipped content or its map sequence did not load");
            return false;
        }
        map = sequence->Maps()[index];
        if (auto* lava = runtime->GetResources().Load<LavaMapData>(map))
        {
            lava->SetLavaMovementDuration(lava->LavaMovementDuration() * 4);
        }
        App::MainScene::Register(*runtime, {map});
        if (!runtime->Scenes().LoadMainScene(App::MainScene::Name))
        {
            state.SkipWithError("the main scene did not load");
            return false;
        }
        framework = Framework::FrameworkManager::Instance();
        framework->StartGame();
        for (int i = 0; i < 60 * 60 && !Active(); ++i)
        {
            runtime->RunFrame(1.0 / 60.0);
        }
        if (!Active())
        {
            state.SkipWithError("the match did not start");
            return false;
        }
        return true;
    }

    bool Active() const { return framework->CurrentMatch() && framework->CurrentMatch()->IsActive(); }

    std::vector<CharacterLocomotion*> Locomotions() const
    {
        std::vector<CharacterLocomotion*> found;
        for (const auto& character : framework->CurrentMatch()->Characters())
        {
            found.push_back(character && character->CharacterLocomotion() ? character->CharacterLocomotion()
                                                                            : nullptr);
        }
        return found;
    }

    std::string map;
    Framework::FrameworkManager* framework = nullptr;
};

glm::vec3 Head(const CharacterLocomotion& locomotion)
{
    const Engine::Transform* visual = locomotion.Visual();
    return (visual ? visual->DrawPosition() : locomotion.GetTransform().Position()) +
           glm::vec3(0.0f, AnchorHeight, 0.0f);
}

void CameraBehindBots(benchmark::State& state)
{
    CameraGame game;
    if (!game.Start(state, static_cast<size_t>(state.range(0))))
    {
        return;
    }
    CameraController* rig = CameraController::Instance();
    int frames = 0;
    int close = 0;
    int avoiding = 0;
    for (auto _ : state)
    {
        const float start = Engine::Time::Now();
        std::vector<CharacterLocomotion*> characters = game.Locomotions();
        const size_t bots = characters.size() > 1 ? characters.size() - 1 : 0;
        CharacterLocomotion* followed = nullptr;
        while (game.Active() && Engine::Time::Now() < start + 30.0f && bots > 0)
        {
            // Five seconds behind each bot in turn, the view turned after its heading as a player
            // turns the camera after the character.
            CharacterLocomotion* bot =
                characters[1 + static_cast<size_t>((Engine::Time::Now() - start) / 5.0f) % bots];
            if (bot != followed && bot)
            {
                rig->AttachCharacter(bot);
                rig->SetViewType<ThirdPerson>();
                followed = bot;
            }
            game.runtime->RunFrame(1.0 / 60.0);
            if (!followed || !rig->ViewType())
            {
                continue;
            }
            const float behind = Engine::Math::DeltaAngle(rig->ViewType()->Yaw(), followed->Yaw());
            rig->Move(behind * 0.1f, 0.0f, glm::vec2(0.0f));
            ++frames;
            close += glm::length(rig->GetTransform().Position() - Head(*followed)) < 1.0f ? 1 : 0;
            if (auto* third = dynamic_cast<ThirdPerson*>(rig->ViewType()))
            {
                avoiding += third->AvoidancePitch() != 0.0f || third->AvoidanceYaw() != 0.0f ? 1 : 0;
            }
        }
    }
    state.SetLabel(game.map);
    state.counters["frames"] = frames;
    state.counters["close_share"] = frames > 0 ? static_cast<double>(close) / frames : 0.0;
    state.counters["avoiding_share"] = frames > 0 ? static_cast<double>(avoiding) / frames : 0.0;
}

BENCHMARK(CameraBehindBots)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// Distance from p to the segment a-b.
float SegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

void SpawnView(benchmark::State& state)
{
    CameraGame game;
    if (!game.Start(state, static_cast<size_t>(state.range(0))))
    {
        return;
    }
    CameraController* rig = CameraController::Instance();
    int blocking = 0;
    for (auto _ : state)
    {
        // The first second after the match starts, as the player first sees it.
        blocking = 0;
        const float start = Engine::Time::Now();
        while (Engine::Time::Now() < start + 1.0f)
        {
            game.runtime->RunFrame(1.0 / 60.0);
        }
        std::vector<CharacterLocomotion*> characters = game.Locomotions();
        if (characters.empty() || !characters[0])
        {
            continue;
        }
        const glm::vec3 camera = rig->GetTransform().Position();
        const glm::vec3 player = Head(*characters[0]) - glm::vec3(0.0f, 0.5f, 0.0f);
        for (size_t i = 1; i < characters.size(); ++i)
        {
            if (!characters[i])
            {
                continue;
            }
            // A bot's body from its knees to its head, 0.35 m around, on the line of sight.
            const glm::vec3 feet = characters[i]->GetTransform().Position();
            for (float height : {0.5f, 1.0f, 1.5f})
            {
                if (SegmentDistance(feet + glm::vec3(0.0f, height, 0.0f), camera, player) < 0.35f)
                {
                    ++blocking;
                    break;
                }
            }
        }
    }
    state.SetLabel(game.map);
    state.counters["bots_on_sight_line"] = blocking;
}

BENCHMARK(SpawnView)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
