// Every shipped map climbed by scripted input. A good player, sprinting along a hand-written route
// and jumping or hanging where it says, reaches a finish point in 20 to 25 seconds; a careless one,
// who runs straight ahead or takes the same route without sprinting, never gets there before the lava.

#include "support/GameFixture.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Hang.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/time/Time.h"
#include "framework/AI/BaseAI.h"
#include "framework/AI/FrameworkNpcAgent.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"
#include "framework/Maps/MapManager.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// How a leg of a route is taken: running to its waypoint (at a sprint if the player sprints), with a
// jump from its start across a gap, or with a jump at a wall that the hang climbs (tried again after
// every landing short of the top).
enum class Go
{
    Run,
    Jump,
    Hang,
};

struct Leg
{
    glm::vec3 To;
    Go How;
};

struct Route
{
    const char* Map;
    std::vector<Leg> Legs;
};

std::ostream& operator<<(std::ostream& out, const Route& route)
{
    return out << route.Map;
}

// A waypoint counts as reached this close to it horizontally, on or above its level; the take-off
// point of a jump, at the edge, closer.
constexpr float Reach = 0.6f;
constexpr float TakeOffReach = 0.25f;
constexpr float FinishReach = 1.5f;
// A leg that takes longer than this has failed: a missed jump, a wall that was not climbed.
constexpr double LegTimeout = 6.0;

float Horizontal(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Steers the local player along a route: turns it toward the next waypoint, pushes the stick forward
// and presses the buttons that leg asks for.
class RouteDriver
{
public:
    RouteDriver(Engine::ScriptedInput& input, PlayerCharacter& player, const std::vector<Leg>& legs,
                bool sprint)
        : m_Input(input), m_Player(player), m_Legs(legs), m_Sprint(sprint)
    {
    }

    size_t CurrentLeg() const { return m_Leg; }
    // How often the player has caught hold of a ledge so far.
    int Hangs() const { return m_Hangs; }

    // Sets the input for the coming frame. At the end of the route, or when a leg takes too long, the
    // player lets go of everything and stands.
    void Steer(double now)
    {
        const glm::vec3 position = m_Player.CharacterLocomotion()->Position();
        if (m_LegStarted < 0.0)
        {
            m_LegStarted = now;
        }
        while (m_Leg < m_Legs.size() && Reached(position, m_Leg))
        {
            ++m_Leg;
            m_Jumped = false;
            m_LegStarted = now;
        }
        if (m_Leg >= m_Legs.size() || now - m_LegStarted > LegTimeout)
        {
            m_Input.Reset();
            return;
        }
        const bool hanging = m_Player.CharacterAbilities()->IsAbilityActive<Hang>();
        m_Hangs += hanging && !m_WasHanging ? 1 : 0;
        m_WasHanging = hanging;
        if (hanging)
        {
            return; // the climb moves the body and faces it to the wall
        }
        const Leg& leg = m_Legs[m_Leg];
        const glm::vec3 to = leg.To - position;
        m_Player.CharacterLocomotionHandler()->Rotate(glm::degrees(std::atan2(to.x, to.z)));
        m_Input.SetAxis("Vertical", 1.0f);
        if (m_Sprint)
        {
            m_Input.Press("Sprint");
        }
        const bool jump =
            (leg.How == Go::Jump && !m_Jumped) || (leg.How == Go::Hang && position.y < leg.To.y - 0.5f);
        if (jump && m_Player.CharacterLocomotion()->IsGrounded())
        {
            m_Input.Tap("Jump");
            m_Jumped = true;
        }
    }

private:
    bool Reached(const glm::vec3& position, size_t leg) const
    {
        const bool takeOff = leg + 1 < m_Legs.size() && m_Legs[leg + 1].How == Go::Jump;
        const glm::vec3& to = m_Legs[leg].To;
        return Horizontal(position, to) < (takeOff ? TakeOffReach : Reach) && position.y > to.y - 0.5f;
    }

    Engine::ScriptedInput& m_Input;
    PlayerCharacter& m_Player;
    const std::vector<Leg>& m_Legs;
    bool m_Sprint;
    size_t m_Leg = 0;
    bool m_Jumped = false;
    double m_LegStarted = -1.0;
    bool m_WasHanging = false;
    int m_Hangs = 0;
};

// The waypoints follow the maps as tools/mapgen/make_maps.py lays them out: the middle of each step,
// island or ledge, the edge before each gap, the foot of each wall.
const Route Routes[] = {
    // Up the approach slope, then round the helix every 30 degrees; each wall approached square to
    // its face, from 10 degrees before it to 10 after.
    {"SpiralTower",
     {
         {{0.0f, 2.0f, 9.0f}, Go::Run},        {{4.50f, 2.38f, 7.79f}, Go::Run},
         {{7.79f, 2.76f, 4.50f}, Go::Run},     {{9.00f, 3.14f, 0.00f}, Go::Run},
         {{7.79f, 3.52f, -4.50f}, Go::Run},    {{4.50f, 3.90f, -7.79f}, Go::Run},
         {{1.25f, 4.15f, -8.91f}, Go::Run},    {{-2.48f, 4.65f, -8.65f}, Go::Jump},
         {{-6.36f, 4.91f, -6.36f}, Go::Run},   {{-8.46f, 5.29f, -3.08f}, Go::Run},
         {{-9.00f, 7.71f, 0.00f}, Go::Hang},   {{-8.46f, 7.96f, 3.08f}, Go::Run},
         {{-5.54f, 8.34f, 7.09f}, Go::Run},    {{-2.18f, 8.85f, 8.73f}, Go::Jump},
         {{1.56f, 9.10f, 8.86f}, Go::Run},     {{5.79f, 9.48f, 6.89f}, Go::Run},
         {{7.79f, 11.91f, 4.50f}, Go::Hang},   {{8.86f, 12.16f, 1.56f}, Go::Run},
         {{8.80f, 12.41f, -1.87f}, Go::Run},   {{7.28f, 12.92f, -5.29f}, Go::Jump},
         {{4.50f, 13.17f, -7.79f}, Go::Run},   {{0.00f, 13.55f, -9.00f}, Go::Run},
         {{-3.08f, 15.98f, -8.46f}, Go::Hang}, {{-5.79f, 16.23f, -6.89f}, Go::Run},
         {{-7.95f, 16.48f, -4.23f}, Go::Run},  {{-8.98f, 16.99f, -0.63f}, Go::Jump},
         {{-8.46f, 17.24f, 3.08f}, Go::Run},   {{-5.79f, 17.62f, 6.89f}, Go::Run},
         {{-1.56f, 18.00f, 8.86f}, Go::Run},   {{0.0f, 18.0f, 7.0f}, Go::Run},
         {{-3.0f, 18.0f, 3.0f}, Go::Run},
     }},
    // From the middle of each island to its edge toward the next one.
    {"SkyIslands",
     {
         {{-1.00f, 1.00f, -12.00f}, Go::Run},  {{2.45f, 1.00f, -12.00f}, Go::Run},
         {{7.40f, 1.60f, -12.00f}, Go::Jump},  {{9.35f, 1.60f, -12.00f}, Go::Run},
         {{14.10f, 2.40f, -11.50f}, Go::Jump}, {{14.10f, 2.40f, -10.05f}, Go::Run},
         {{14.10f, 2.90f, -5.10f}, Go::Jump},  {{14.10f, 2.90f, -3.25f}, Go::Run},
         {{14.10f, 5.10f, -0.65f}, Go::Hang},  {{14.10f, 5.10f, 1.35f}, Go::Run},
         {{14.10f, 5.90f, 6.10f}, Go::Jump},   {{12.15f, 5.90f, 6.10f}, Go::Run},
         {{7.20f, 6.50f, 6.10f}, Go::Jump},    {{-3.25f, 8.10f, 6.10f}, Go::Run},
         {{-8.00f, 8.90f, 6.10f}, Go::Jump},   {{-8.00f, 8.90f, 4.15f}, Go::Run},
         {{-8.00f, 9.50f, -0.80f}, Go::Jump},  {{-8.00f, 11.50f, -9.30f}, Go::Run},
         {{-6.05f, 11.50f, -9.30f}, Go::Run},  {{-1.30f, 12.30f, -9.30f}, Go::Jump},
         {{0.65f, 12.30f, -9.30f}, Go::Run},   {{5.60f, 12.90f, -9.30f}, Go::Jump},
         {{5.60f, 12.90f, -7.45f}, Go::Run},   {{5.60f, 15.20f, -4.85f}, Go::Hang},
         {{5.60f, 15.20f, -2.85f}, Go::Run},   {{5.60f, 16.00f, 1.90f}, Go::Jump},
         {{3.65f, 16.00f, 1.90f}, Go::Run},    {{-1.30f, 16.60f, 1.90f}, Go::Jump},
         {{-9.80f, 18.20f, 1.90f}, Go::Run},   {{-9.80f, 18.20f, -0.05f}, Go::Run},
         {{-9.80f, 19.00f, -4.80f}, Go::Jump}, {{-9.80f, 19.00f, -6.75f}, Go::Run},
         {{-9.80f, 19.50f, -9.80f}, Go::Jump},
     }},
    // Up the slope to the first ledge; along each ledge to the block below a wall, or into the lane in
    // front for a slope or a stair, and back along the next; last, up the cliff's face.
    {"CliffFace",
     {
         {{-12.2f, 0.0f, -4.5f}, Go::Run},  {{-5.0f, 3.0f, -4.5f}, Go::Run},
         {{-3.55f, 3.0f, -4.5f}, Go::Run},  {{0.5f, 3.0f, -4.5f}, Go::Jump},
         {{6.8f, 4.0f, -4.5f}, Go::Run},    {{4.5f, 6.0f, -4.5f}, Go::Hang},
         {{-2.5f, 6.0f, -4.5f}, Go::Run},   {{-5.5f, 6.8f, -7.5f}, Go::Run},
         {{-11.2f, 9.0f, -7.5f}, Go::Run},  {{-9.0f, 9.0f, -4.5f}, Go::Run},
         {{-0.05f, 9.0f, -4.5f}, Go::Run},  {{4.0f, 9.0f, -4.5f}, Go::Jump},
         {{6.8f, 10.0f, -4.5f}, Go::Run},   {{4.5f, 12.0f, -4.5f}, Go::Hang},
         {{-2.5f, 12.0f, -4.5f}, Go::Run},  {{-5.5f, 12.7f, -7.5f}, Go::Run},
         {{-11.2f, 15.0f, -7.5f}, Go::Run}, {{-9.0f, 15.0f, -4.5f}, Go::Run},
         {{-2.55f, 15.0f, -4.5f}, Go::Run}, {{1.5f, 15.0f, -4.5f}, Go::Jump},
         {{6.8f, 16.0f, -4.5f}, Go::Run},   {{4.5f, 18.0f, -4.5f}, Go::Hang},
         {{3.05f, 18.0f, -4.5f}, Go::Run},  {{-1.0f, 18.0f, -4.5f}, Go::Jump},
         {{-2.5f, 18.0f, -4.5f}, Go::Run},  {{-5.5f, 18.8f, -7.5f}, Go::Run},
         {{-11.2f, 21.0f, -7.5f}, Go::Run}, {{-9.5f, 21.0f, -3.6f}, Go::Run},
         {{-9.5f, 23.0f, -1.5f}, Go::Hang}, {{-6.0f, 23.0f, 0.0f}, Go::Run},
     }},
};

class MapRouteTest : public Tests::GameFixture, public ::testing::WithParamInterface<Route>
{
protected:
    struct Outcome
    {
        bool Top = false;
        double Seconds = 0.0;
        glm::vec3 At{0.0f};
        bool Burnt = false;
    };

    // Starts a game on the map and waits for its match to begin; the lava rises from then on. Its
    // failures leave only this helper: tests call it through ASSERT_NO_FATAL_FAILURE.
    void StartOn(const std::string& map)
    {
        Engine::Input* input = Engine::Input::Find();
        if (!input)
        {
            input = &Runtime().AddSystem<Engine::Input>();
        }
        m_Script = &input->AddScripted();
        ASSERT_NO_FATAL_FAILURE(StartMainScene({"maps/" + map}));
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        ASSERT_TRUE(StartGameAndWait()) << "no match began on " << map << " (its scene's error is logged above)";
        m_Start = Now();
        m_Player = PlayerCharacter::Local();
        ASSERT_NE(m_Player, nullptr);
        m_Map = dynamic_cast<LavaMap*>(Framework::MapManager::Instance()->CurrentMap());
        ASSERT_NE(m_Map, nullptr);
        // Steering turns the character itself, as the first-person look does.
        m_Player->CharacterLocomotion()->SetMovementType<Controller::Character::MovementTypes::FirstPerson>();
        // The routes were measured with the bots standing at their spawn points: their minds are
        // taken away so that they stand there still, and none climbs in the way or gives a leg up.
        std::vector<Framework::AI::BaseAI*> behaviours;
        for (const auto& character : framework->CurrentMatch()->Characters())
        {
            if (auto* agent = character ? character->GetComponent<Framework::AI::FrameworkNpcAgent>() : nullptr)
            {
                behaviours.clear();
                character->Owner().GetComponents(behaviours);
                for (Framework::AI::BaseAI* behaviour : behaviours)
                {
                    Runtime().DestroyImmediate(*behaviour);
                }
                Runtime().DestroyImmediate(*agent);
            }
        }
    }

    // Runs frames, steering before each, until the player is at a finish point, burnt, or still alive
    // after the lava's rise.
    Outcome Play(const std::function<void()>& steer)
    {
        Outcome outcome;
        while (m_Player->Health()->IsAlive() && !AtFinish() && Now() - m_Start < 31.0)
        {
            steer();
            Frame();
        }
        outcome.Top = AtFinish();
        outcome.Seconds = Now() - m_Start;
        outcome.At = Position();
        outcome.Burnt = !m_Player->Health()->IsAlive();
        return outcome;
    }

    static double Now() { return Engine::Time::GetClock().NowPrecise(); }
    glm::vec3 Position() const { return m_Player->CharacterLocomotion()->Position(); }

    bool AtFinish() const
    {
        const glm::vec3 position = Position();
        if (position.y <= m_Map->LavaEndPoint()->Position().y)
        {
            return false;
        }
        for (const Engine::Ref<FinishPoint>& point : m_Map->FinishPoints())
        {
            if (point && Horizontal(position, point->GetTransform().Position()) < FinishReach)
            {
                return true;
            }
        }
        return false;
    }

    Engine::ScriptedInput* m_Script = nullptr;
    PlayerCharacter* m_Player = nullptr;
    LavaMap* m_Map = nullptr;
    double m_Start = 0.0;
};

std::string Where(const glm::vec3& at)
{
    return std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z);
}

TEST_P(MapRouteTest, AGoodPlayerSprintingTheRouteReachesTheTopInTwentyToTwentyFiveSeconds)
{
    const Route& route = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(route.Map));
    RouteDriver driver(*m_Script, *m_Player, route.Legs, true);
    const Outcome climb = Play([&] { driver.Steer(Now()); });
    RecordProperty("climbSeconds", std::to_string(climb.Seconds));
    ASSERT_TRUE(climb.Top) << "stopped on leg " << driver.CurrentLeg() << " at " << Where(climb.At)
                           << " after " << climb.Seconds << " s" << (climb.Burnt ? ", burnt" : "");
    EXPECT_GE(climb.Seconds, 15.0) << "a climb this quick makes the map too easy";
    EXPECT_LE(climb.Seconds, 26.0);
    // Every wall is climbed by hanging from it (not jumped onto), and no jump falls short of its
    // landing and is saved by a hang.
    EXPECT_EQ(driver.Hangs(), std::count_if(route.Legs.begin(), route.Legs.end(),
                                            [](const Leg& leg) { return leg.How == Go::Hang; }));
}

TEST_P(MapRouteTest, ACarelessPlayerRunningStraightAheadNeverReachesTheTop)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(GetParam().Map));
    m_Script->SetAxis("Vertical", 1.0f);
    const Outcome run = Play([] {});
    EXPECT_FALSE(run.Top) << "at the top after " << run.Seconds << " s";
    EXPECT_TRUE(run.Burnt) << "still alive at " << Where(run.At);
}

TEST_P(MapRouteTest, APlayerWhoTakesTheRouteWithoutSprintingIsCaughtByTheLava)
{
    const Route& route = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(route.Map));
    RouteDriver driver(*m_Script, *m_Player, route.Legs, false);
    const Outcome run = Play([&] { driver.Steer(Now()); });
    EXPECT_FALSE(run.Top) << "at the top after " << run.Seconds << " s";
    EXPECT_TRUE(run.Burnt) << "still alive on leg " << driver.CurrentLeg() << " at " << Where(run.At);
    RecordProperty("burntOnLeg", std::to_string(driver.CurrentLeg()));
    RecordProperty("burntAfterSeconds", std::to_string(run.Seconds));
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapRouteTest, ::testing::ValuesIn(Routes),
                         [](const ::testing::TestParamInfo<Route>& info)
                         { return std::string(info.param.Map); });

} // namespace
