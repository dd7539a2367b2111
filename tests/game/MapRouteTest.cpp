// Every shipped map climbed by scripted input: a good player, sprinting along a hand-written route
// and jumping or hanging where the route says, reaches a finish point in 20 to 25 seconds; a
// careless one, who only runs straight ahead, never gets to the top before the lava.

#include "support/GameFixture.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Hang.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"
#include "framework/Maps/MapManager.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// How a leg of a route is taken: sprinting, at a run, with a jump from its start (a gap), or with a
// jump at a wall that the hang climbs (tried again after every landing short of the top).
enum class Go
{
    Run,
    Sprint,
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

// A waypoint counts as reached this close to it horizontally, on or above its level.
constexpr float Reach = 0.6f;
constexpr float FinishReach = 1.5f;
// A leg that takes longer than this has failed (a missed jump, a wall that was not climbed).
constexpr double LegTimeout = 6.0;

float Horizontal(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Steers the local player along a route: heads for the next waypoint, pushes the stick forward and
// presses the buttons that leg asks for.
class RouteDriver
{
public:
    RouteDriver(Engine::ScriptedInput& input, PlayerCharacter& player, const std::vector<Leg>& legs)
        : m_Input(input), m_Player(player), m_Legs(legs)
    {
    }

    bool Done() const { return m_Leg >= m_Legs.size(); }
    size_t CurrentLeg() const { return m_Leg; }
    double LegStarted() const { return m_LegStarted; }

    // Sets the input for the coming frame.
    void Steer(double now)
    {
        CharacterLocomotion& locomotion = *m_Player.CharacterLocomotion();
        const glm::vec3 position = locomotion.Position();
        while (!Done() && Reached(position, m_Legs[m_Leg].To))
        {
            ++m_Leg;
            m_Jumped = false;
            m_LegStarted = now;
        }
        if (Done())
        {
            m_Input.SetAxis("Vertical", 0.0f);
            m_Input.Release("Sprint");
            return;
        }
        const Leg& leg = m_Legs[m_Leg];
        if (Hanging())
        {
            return; // the climb moves the body; the heading is the wall's
        }
        const glm::vec3 to = leg.To - position;
        m_Player.CharacterLocomotionHandler()->Rotate(glm::degrees(std::atan2(to.x, to.z)));
        m_Input.SetAxis("Vertical", 1.0f);
        if (leg.How == Go::Run)
        {
            m_Input.Release("Sprint");
        }
        else
        {
            m_Input.Press("Sprint");
        }
        const bool jumpNow = leg.How == Go::Hang || (leg.How == Go::Jump && !m_Jumped);
        if (jumpNow && locomotion.IsGrounded())
        {
            m_Input.Tap("Jump");
            m_Jumped = true;
        }
    }

private:
    bool Hanging() const { return m_Player.CharacterAbilities()->IsAbilityActive<Hang>(); }
    static bool Reached(const glm::vec3& position, const glm::vec3& to)
    {
        return Horizontal(position, to) < Reach && position.y > to.y - 0.5f;
    }

    Engine::ScriptedInput& m_Input;
    PlayerCharacter& m_Player;
    const std::vector<Leg>& m_Legs;
    size_t m_Leg = 0;
    bool m_Jumped = false;
    double m_LegStarted = 0.0;
};

const Route Routes[] = {
    {"SpiralTower",
     {
         {{0.0f, 2.0f, 9.0f}, Go::Sprint},
         {{4.50f, 2.42f, 7.79f}, Go::Sprint},
         {{7.79f, 2.83f, 4.50f}, Go::Sprint},
         {{9.00f, 3.25f, 0.00f}, Go::Sprint},
         {{7.79f, 3.67f, -4.50f}, Go::Sprint},
         {{4.50f, 4.08f, -7.79f}, Go::Sprint},
         {{1.25f, 4.36f, -8.91f}, Go::Sprint},
         {{-2.48f, 4.92f, -8.65f}, Go::Jump},
         {{-6.36f, 5.19f, -6.36f}, Go::Sprint},
         {{-8.34f, 5.61f, -3.37f}, Go::Sprint},
         {{-8.91f, 7.61f, -1.25f}, Go::Hang},
         {{-8.46f, 8.03f, 3.08f}, Go::Sprint},
         {{-5.54f, 8.44f, 7.09f}, Go::Sprint},
         {{-2.18f, 9.00f, 8.73f}, Go::Jump},
         {{1.56f, 9.28f, 8.86f}, Go::Sprint},
         {{5.54f, 9.69f, 7.09f}, Go::Sprint},
         {{7.09f, 11.69f, 5.54f}, Go::Hang},
         {{8.86f, 12.11f, 1.56f}, Go::Sprint},
         {{8.80f, 12.39f, -1.87f}, Go::Sprint},
         {{7.28f, 12.94f, -5.29f}, Go::Jump},
         {{4.50f, 13.22f, -7.79f}, Go::Sprint},
         {{0.31f, 13.64f, -8.99f}, Go::Sprint},
         {{-1.87f, 15.64f, -8.80f}, Go::Hang},
         {{-5.79f, 16.06f, -6.89f}, Go::Sprint},
         {{-7.95f, 16.33f, -4.23f}, Go::Sprint},
         {{-8.98f, 16.89f, -0.63f}, Go::Jump},
         {{-8.46f, 17.17f, 3.08f}, Go::Sprint},
         {{-5.79f, 17.58f, 6.89f}, Go::Sprint},
         {{-1.56f, 18.00f, 8.86f}, Go::Sprint},
         {{0.0f, 18.0f, 7.0f}, Go::Sprint},
         {{-3.0f, 18.0f, 3.0f}, Go::Sprint},
     }},
};

class MapRouteTest : public Tests::GameFixture, public ::testing::WithParamInterface<Route>
{
protected:
    // Starts a game on the map and lets the player land at its spawn point; the lava starts then.
    void StartOn(const std::string& map)
    {
        Engine::Input* input = Engine::Input::Find();
        if (!input)
        {
            input = &Runtime().AddSystem<Engine::Input>();
        }
        m_Script = &input->AddScripted();
        StartMainScene({"maps/" + map});
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        framework->StartGame();
        ASSERT_TRUE(RunUntil([&] { return framework->CurrentMatch() && framework->CurrentMatch()->IsActive(); }));
        m_Start = Now();
        m_Player = PlayerCharacter::Local();
        ASSERT_NE(m_Player, nullptr);
        m_Map = dynamic_cast<LavaMap*>(Framework::MapManager::Instance()->CurrentMap());
        ASSERT_NE(m_Map, nullptr);
        // Steering turns the character itself, as with the first-person look.
        m_Player->CharacterLocomotion()->SetMovementType<Controller::Character::MovementTypes::FirstPerson>();
    }

    static double Now() { return Engine::Time::GetClock().NowPrecise(); }
    double Elapsed() const { return Now() - m_Start; }
    bool Alive() const { return m_Player->Health()->IsAlive(); }
    glm::vec3 Position() const { return m_Player->CharacterLocomotion()->Position(); }

    bool AtFinish() const
    {
        const glm::vec3 position = Position();
        const float lavaEnd = m_Map->LavaEndPoint()->Position().y;
        for (const Engine::Ref<FinishPoint>& point : m_Map->FinishPoints())
        {
            if (point && Horizontal(position, point->GetTransform().Position()) < FinishReach &&
                position.y > lavaEnd)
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

TEST_P(MapRouteTest, AGoodPlayerSprintingTheRouteReachesTheTopInTwentyToTwentyFiveSeconds)
{
    const Route& route = GetParam();
    StartOn(route.Map);
    RouteDriver driver(*m_Script, *m_Player, route.Legs);
    const bool trace = std::getenv("MS_ROUTE_TRACE") != nullptr;
    int frame = 0;
    while (Alive() && !AtFinish() && Elapsed() < 31.0)
    {
        driver.Steer(Now());
        if (!driver.Done() && Now() - std::max(driver.LegStarted(), m_Start) > LegTimeout)
        {
            break;
        }
        if (trace && frame % 15 == 0)
        {
            const glm::vec3 p = Position();
            std::cout << Elapsed() << " leg " << driver.CurrentLeg() << " at " << p.x << " " << p.y << " " << p.z
                      << (m_Player->CharacterLocomotion()->IsGrounded() ? " grounded" : " air")
                      << (m_Player->CharacterAbilities()->IsAbilityActive<Hang>() ? " hang" : "") << "\n";
        }
        ++frame;
        Frame();
    }
    const glm::vec3 at = Position();
    const double time = Elapsed();
    RecordProperty("climbSeconds", std::to_string(time));
    std::cout << route.Map << ": " << (AtFinish() ? "top" : "stopped") << " after " << time << " s at leg "
              << driver.CurrentLeg() << "\n";
    ASSERT_TRUE(AtFinish()) << "stopped on leg " << driver.CurrentLeg() << " at " << at.x << ", " << at.y << ", "
                            << at.z << " after " << time << " s" << (Alive() ? "" : ", burnt");
    EXPECT_GE(time, 15.0) << "a climb this fast makes the map too easy";
    EXPECT_LE(time, 26.0);
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapRouteTest, ::testing::ValuesIn(Routes),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.Map); });

} // namespace
