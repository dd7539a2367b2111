// The navigation agent as the bots use it, in a runtime with a surface: refused destinations,
// replanning, distances as the body moves, links (reached, completed, turned off), warps and braking.

#include "engine/navigation/NavMeshAgent.h"
#include "AllocationCounter.h"
#include "NavTestLevel.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/runtime/Runtime.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using namespace NavTestLevel;

namespace
{

// Length of one simulated frame in seconds. Follow moves the body by velocity times this same
// value, so a body advances at the speed its agent asks for; 500 frames come to 10 simulated
// seconds.
constexpr float Frame = 0.02f;

// A flat square from -6 to 6 on x and z at height 0, so targets such as x = 40 or x = 30 lie well
// outside it.
NavMeshSource Floor()
{
    NavMeshSource source;
    AddFloor(source, -6.0f, 6.0f, -6.0f, 6.0f, 0.0f);
    return source;
}

// A private runtime holding one level object whose surface carries the mesh under test. Mesh is a
// plain pointer taken from the shared one, and it is not updated when a test gives the surface
// another mesh, so after SetMesh use the replacement instead.
class NavWorld
{
public:
    explicit NavWorld(const NavMeshSource& source)
    {
        std::shared_ptr<NavMesh> mesh = Build(source);
        Mesh = mesh.get();
        // The local shared pointer ends with the constructor, so from here on the mesh lives
        // through the copy handed to the surface.
        Surface = &SceneObject::Create("level").AddComponent<NavMeshSurface>(mesh);
    }

    // A planner-only agent, as the bots have: it never moves its object nor crosses links itself.
    NavMeshAgent& Planner(const glm::vec3& position)
    {
        SceneObject& object = SceneObject::Create("bot");
        // The position is set before the agent is added, because tests ask IsOnNavMesh and set
        // destinations right after this call, with no frame run in between.
        object.GetTransform().SetPosition(position);
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.SetUpdatePosition(false);
        agent.SetAutoTraverseOffMeshLink(false);
        return agent;
    }

    // Runs frames, moving the body as the agent asks (the body's position written back), until
    // done or the frames run out.
    template <class Done> bool Follow(NavMeshAgent& agent, Done done, int frames = 500)
    {
        // Each turn runs a frame, then tests the condition, then moves the body. On success the
        // body is therefore left exactly where the condition held. Tests also use a false result
        // on purpose, to show that something did not happen within the given frames.
        for (int i = 0; i < frames; ++i)
        {
            Runtime.RunFrame(Frame);
            if (done())
            {
                return true;
            }
            // The step starts from NextPosition and not from the object's transform, which a
            // planner agent leaves where it was created.
            agent.SetNextPosition(agent.NextPosition() + agent.DesiredVelocity() * Frame);
        }
        return false;
    }

    Engine::Runtime Runtime;
    NavMesh* Mesh = nullptr;
    NavMeshSurface* Surface = nullptr;
};

} // namespace

TEST(NavMeshAgent, RefusesDestinationsItCannotPlan)
{
    NavWorld world(Floor());
    NavMeshAgent& agent = world.Planner({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.IsOnNavMesh());
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // Not a number, infinite, 34 m beyond the floor's edge, and 10 m above the floor: each must be
    // refused without leaving a path behind.
    for (const glm::vec3& target : {glm::vec3(nan, 0.0f, 0.0f), glm::vec3(0.0f, inf, 0.0f),
                                    glm::vec3(40.0f, 0.0f, 0.0f), glm::vec3(0.0f, 10.0f, 0.0f)})
    {
        EXPECT_FALSE(agent.SetDestination(target)) << target.x << " " << target.y;
        EXPECT_FALSE(agent.HasPath());
    }
    EXPECT_FALSE(agent.PathPending());
    // Without a path the distance is infinite rather than zero, so a check such as "less than 0.05
    // m left" cannot mistake an idle agent for one that has arrived.
    EXPECT_EQ(agent.RemainingDistance(), INFINITY);

    NavMeshAgent& lost = world.Planner({30.0f, 0.0f, 30.0f});
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({1.0f, 0.0f, 1.0f}));
    // Capturing starts after the refused destination, so the single expected error belongs to the
    // stop request alone. The request has no effect on an agent off the mesh.
    LogCapture log;
    lost.SetIsStopped(true);
    EXPECT_FALSE(lost.IsStopped());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(NavMeshAgent, ASecondDestinationReplansAndKeepsThePath)
{
    NavWorld world(Floor());
    NavMeshAgent& agent = world.Planner({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    world.Runtime.RunFrame(Frame);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), 8.0f, 0.2f);
    // Everything below is read without another frame, so the new plan must be ready when
    // SetDestination returns. The body has not moved from (-4, 0, 0), hence 4 m to the new target
    // where the old one was 8 m away.
    ASSERT_TRUE(agent.SetDestination({-4.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.Destination(), glm::vec3(-4.0f, 0.0f, 4.0f));
    EXPECT_NEAR(agent.RemainingDistance(), 4.0f, 0.2f);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), INFINITY);
    // ResetPath clears the wanted velocity at once, not on the next frame.
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
}

TEST(NavMeshAgent, RemainingDistanceShrinksAsTheBodyMoves)
{
    NavWorld world(Floor());
    NavMeshAgent& agent = world.Planner({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    float previous = agent.RemainingDistance();
    // The body is placed by hand, in jumps longer than a frame's walk. With the target at x = 4
    // the distances are 7, 5, 2 and 0.5 m, each below the one before, starting from 8.
    for (float x : {-3.0f, -1.0f, 2.0f, 3.5f})
    {
        agent.SetNextPosition({x, 0.0f, 0.0f});
        world.Runtime.RunFrame(Frame);
        EXPECT_NEAR(agent.NextPosition().x, x, 0.01f);
        EXPECT_LT(agent.RemainingDistance(), previous);
        EXPECT_NEAR(agent.RemainingDistance(), 4.0f - x, 0.2f);
        previous = agent.RemainingDistance();
    }
    // The object stays where the body put it: the agent only plans.
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(-4.0f, 0.0f, 0.0f));
}

TEST(NavMeshAgent, BrakesInsideItsStoppingDistance)
{
    NavWorld world(Floor());
    NavMeshAgent& agent = world.Planner({-4.0f, 0.0f, 0.0f});
    agent.SetStoppingDistance(2.0f);
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    world.Runtime.RunFrame(Frame);
    // With 8 m to go and a stopping distance of 2 m, the agent still wants full speed.
    EXPECT_NEAR(glm::length(agent.DesiredVelocity()), agent.Speed(), 1e-3f);
    EXPECT_GT(agent.DesiredVelocity().x, 0.0f);
    // The actual velocity follows within the acceleration.
    EXPECT_NEAR(glm::length(agent.Velocity()), agent.Acceleration() * Frame, 1e-3f);
    // One metre is left of the two metre stopping distance, and 1 / 2 gives half the speed: the
    // wanted speed falls in proportion to what remains.
    agent.SetNextPosition({3.0f, 0.0f, 0.0f});
    world.Runtime.RunFrame(Frame);
    EXPECT_NEAR(glm::length(agent.DesiredVelocity()), agent.Speed() * 0.5f, 0.1f);
    agent.SetNextPosition({4.0f, 0.0f, 0.0f});
    world.Runtime.RunFrame(Frame);
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
    // Back at 4 m from the target, outside the stopping distance, so only the stop flag can
    // account for the zero velocity here.
    agent.SetNextPosition({0.0f, 0.0f, 0.0f});
    agent.SetIsStopped(true);
    world.Runtime.RunFrame(Frame);
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
}

TEST(NavMeshAgent, ReachingALinkStandsOnItUntilCompleted)
{
    NavWorld world(Gap(2.0f));
    NavMeshAgent& agent = world.Planner({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    // The floors end at x = -1 and x = 1, so the only way across is a jump link. Follow stops on
    // the frame where the agent stands on it.
    ASSERT_TRUE(world.Follow(agent, [&] { return agent.IsOnOffMeshLink(); }));
    const OffMeshLinkData& link = agent.CurrentOffMeshLinkData();
    EXPECT_TRUE(link.Valid);
    EXPECT_EQ(link.Kind, NavLinkKind::JumpAcross);
    EXPECT_EQ(link.Area, NavMesh::JumpArea);
    EXPECT_LT(link.StartPos.x, -1.0f);
    EXPECT_GT(link.EndPos.x, 1.0f);
    // The index is checked before the cast below, since a negative one would turn into a huge
    // unsigned value.
    ASSERT_GE(link.Link, 0);
    EXPECT_EQ(world.Mesh->Links()[static_cast<size_t>(link.Link)].Kind, NavLinkKind::JumpAcross);
    // It waits there: no velocity, and the body's moves are not taken.
    const glm::vec3 standing = agent.NextPosition();
    const float remaining = agent.RemainingDistance();
    // The distance counts the jump as part of the way: from about x = -1 the target at 4 is some 5
    // m off, not just the few steps to the rim.
    EXPECT_NEAR(remaining, 4.0f - standing.x, 0.3f);
    // Each frame the body tries to slip 1 m sideways. The exact comparison below shows that none
    // of these moves got through.
    for (int i = 0; i < 5; ++i)
    {
        world.Runtime.RunFrame(Frame);
        agent.SetNextPosition(standing + glm::vec3(0.0f, 0.0f, 1.0f));
    }
    EXPECT_TRUE(agent.IsOnOffMeshLink());
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent.NextPosition(), standing);

    // Completing the link puts the agent on the far side without a frame and keeps the path, so it
    // can go on to the target directly.
    agent.CompleteOffMeshLink();
    EXPECT_FALSE(agent.IsOnOffMeshLink());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.NextPosition().x, 1.0f);
    EXPECT_LT(agent.RemainingDistance(), remaining);
    ASSERT_TRUE(world.Follow(agent, [&] { return agent.RemainingDistance() < 0.05f; }));
    EXPECT_NEAR(agent.NextPosition().x, 4.0f, 0.1f);
}

TEST(NavMeshAgent, AnAgentThatMovesItselfCrossesLinksOnItsOwn)
{
    NavWorld world(Gap(2.0f));
    SceneObject& object = SceneObject::Create("walker");
    object.GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    // Left at its defaults, unlike Planner's agents, so it writes the object's transform and
    // passes the link with no call to CompleteOffMeshLink.
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 1.0f}));
    for (int i = 0; i < 300 && agent.RemainingDistance() > 0.01f; ++i)
    {
        world.Runtime.RunFrame(Frame);
    }
    EXPECT_NEAR(object.GetTransform().Position().x, 4.0f, 0.05f);
    EXPECT_NEAR(object.GetTransform().Position().z, 1.0f, 0.05f);
    EXPECT_FALSE(agent.IsOnOffMeshLink());
    // Arrived and standing: a frame from here allocates nothing.
    ASSERT_TRUE(agent.SetDestination({-4.0f, 0.0f, -1.0f}));
    // Ten frames run before counting starts, which keeps allocations from planning the way back
    // out of the measured fifty.
    for (int i = 0; i < 10; ++i)
    {
        world.Runtime.RunFrame(Frame);
    }
    AllocationCounter::Scope scope;
    for (int i = 0; i < 50; ++i)
    {
        world.Runtime.RunFrame(Frame);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(NavMeshAgent, WarpKeepsTheDestination)
{
    NavWorld world(Gap(2.0f));
    NavMeshAgent& agent = world.Planner({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    // The point is half a metre above the right floor and across the gap, so the warp needs no
    // link. From (3, 2) to (4, 0) on x and z the rest is the root of 1 + 4, about 2.24 m.
    ASSERT_TRUE(agent.Warp({3.0f, 0.5f, 2.0f}));
    EXPECT_NEAR(agent.NextPosition().x, 3.0f, 0.01f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.Destination(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_NEAR(agent.RemainingDistance(), std::hypot(1.0f, 2.0f), 0.1f);
    // A warp to a point off the mesh is refused and leaves the agent where it was.
    EXPECT_FALSE(agent.Warp({30.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(agent.NextPosition().x, 3.0f, 0.01f);
}

TEST(NavMeshAgent, ATurnedOffLinkIsNeverPlannedOver)
{
    NavWorld world(Gap(2.0f));
    NavMeshAgent& agent = world.Planner({-4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(world.Follow(agent, [&] { return agent.IsOnOffMeshLink(); }));
    // The index is copied first, because after the next call the agent no longer stands on a link.
    // The switch is kept in the mesh, so it holds for other agents too.
    const int link = agent.CurrentOffMeshLinkData().Link;
    agent.DeactivateCurrentOffMeshLink();
    EXPECT_FALSE(agent.IsOnOffMeshLink());
    EXPECT_FALSE(world.Mesh->IsLinkActive(static_cast<size_t>(link)));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(agent.NextPosition().x, -1.0f);

    // Turn every other link the same way off too: no path crosses to the right any more.
    for (size_t i = 0; i < world.Mesh->Links().size(); ++i)
    {
        // Links ending at x > 0 are those landing on the right floor. Jumps back to the left stay
        // on, as they cannot help an agent that starts there.
        if (world.Mesh->Links()[i].End.x > 0.0f)
        {
            world.Mesh->SetLinkActive(i, false);
        }
    }
    NavMeshAgent& other = world.Planner({-4.0f, 0.0f, 2.0f});
    ASSERT_TRUE(other.SetDestination({4.0f, 0.0f, 0.0f})); // partial: as near as it gets
    for (NavMeshAgent* a : {&agent, &other})
    {
        // A frame runs before the corners are read. The last corner must lie on the left side, and
        // following the path for 200 frames, 4 seconds, must reach no link.
        world.Runtime.RunFrame(Frame);
        ASSERT_FALSE(a->Corners().empty());
        EXPECT_LT(a->Corners().back().x, 0.0f);
        EXPECT_FALSE(world.Follow(
            *a, [&] { return a->IsOnOffMeshLink(); }, 200));
        EXPECT_LT(a->NextPosition().x, 0.0f);
    }
}

TEST(NavMeshAgent, ABodyThatLeavesThePathIsPlannedForWhereItLands)
{
    // A ledge 1 m above a floor; the path runs along the ledge, and the body falls off it.
    NavMeshSource source;
    AddFloor(source, -6.0f, 0.0f, -3.0f, 3.0f, 1.0f);
    AddFloor(source, 0.0f, 6.0f, -3.0f, 3.0f, 0.0f);
    NavWorld world(source);
    NavMeshAgent& agent = world.Planner({-4.0f, 1.0f, 2.0f});
    // Start and target are both on the ledge, 4 m apart along z, so this path never needs the
    // floor below.
    ASSERT_TRUE(agent.SetDestination({-4.0f, 1.0f, -2.0f}));
    EXPECT_NEAR(agent.RemainingDistance(), 4.0f, 0.2f);
    // High in the air beside the ledge: the agent waits at the ledge's edge.
    agent.SetNextPosition({0.5f, 3.5f, 2.0f});
    EXPECT_NEAR(agent.NextPosition().y, 1.0f, 0.2f);
    EXPECT_LT(agent.NextPosition().x, 0.0f);
    // Landed below: planned again from there, up no link (drop-downs only go down).
    agent.SetNextPosition({2.0f, 0.0f, 2.0f});
    EXPECT_NEAR(agent.NextPosition().x, 2.0f, 0.01f);
    EXPECT_NEAR(agent.NextPosition().y, 0.0f, 0.2f);
    EXPECT_TRUE(agent.HasPath());
    // The target is kept although nothing leads back up; the agent goes as near as the lower floor
    // allows.
    EXPECT_EQ(agent.Destination(), glm::vec3(-4.0f, 1.0f, -2.0f));
    world.Runtime.RunFrame(Frame);
    ASSERT_FALSE(agent.Corners().empty());
    EXPECT_GT(agent.Corners().back().x, 0.0f); // as near as the floor gets
}

TEST(NavMeshAgent, FollowsTheActiveMesh)
{
    NavWorld world(Floor());
    NavMeshAgent& agent = world.Planner({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(NavigationSystem::Get().ActiveMesh(), world.Mesh);
    // Switching the surface off takes the mesh away at once: without a frame the agent is off the
    // mesh and its path is gone. Switching it on again restores its place.
    world.Surface->SetEnabled(false);
    EXPECT_EQ(NavigationSystem::Get().ActiveMesh(), nullptr);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    world.Surface->SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 0.0f}));

    // A new mesh for the surface: the agent stands on it and keeps its destination.
    NavMeshSource raised;
    AddFloor(raised, -6.0f, 6.0f, -6.0f, 6.0f, 0.5f);
    // This variable keeps the new mesh alive to the end of the test, so the pointer comparisons
    // below stay valid.
    std::shared_ptr<NavMesh> replacement = Build(raised);
    // Unlike switching the surface off, exchanging its mesh keeps the destination. The agent is
    // set onto the floor at 0.5 and still has 3 m to go, from x = 0 to x = 3.
    world.Surface->SetMesh(replacement);
    EXPECT_EQ(NavigationSystem::Get().ActiveMesh(), replacement.get());
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.HasPath());
    world.Runtime.RunFrame(Frame);
    EXPECT_NEAR(agent.NextPosition().y, 0.5f, 0.15f);
    EXPECT_NEAR(agent.RemainingDistance(), 3.0f, 0.2f);
    // A later surface wins while it is enabled.
    NavMeshSurface& second =
        SceneObject::Create("second").AddComponent<NavMeshSurface>(std::shared_ptr<NavMesh>(Build(Floor())));
    EXPECT_EQ(NavigationSystem::Get().ActiveMesh(), second.Mesh());
    // With the later surface off, the choice falls back to the earlier one that is still enabled.
    second.SetEnabled(false);
    EXPECT_EQ(NavigationSystem::Get().ActiveMesh(), replacement.get());
}
