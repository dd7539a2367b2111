// Trigger and contact callbacks: enter, stay and exit over steps, on the collider's object and its
// body's object, exits on disable and destroy, and callbacks that destroy what they touch.

#include "PhysicsTestScene.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace PhysicsTestScene;

namespace
{

// Each callback appends one line of the form "owner: event other" to a log that the recorders of a
// scene share, so a test can check the order of events across objects as well as their content.
// Log must be set before the first callback, because Write uses it without a check.
class Recorder : public Component
{
public:
    std::vector<std::string>* Log = nullptr;
    bool DestroyOtherOnEnter = false;

protected:
    void OnTriggerEnter(Collider& other) override
    {
        // Written before the destroy below, since the name is read from the object that is about
        // to go.
        Write("enter " + other.Owner().Name());
        if (DestroyOtherOnEnter)
        {
            // Destroys at once, in the middle of event delivery, rather than at the end of the
            // frame as Destroy does.
            Runtime::Current().DestroyImmediate(other.Owner());
        }
    }
    void OnTriggerStay(Collider& other) override { Write("stay " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { Write("exit " + other.Owner().Name()); }
    void OnContactEnter(const Contact& contact) override { Write("contact " + contact.OtherObject->Name()); }
    void OnContactExit(const Contact& contact) override { Write("uncontact " + contact.OtherObject->Name()); }

private:
    void Write(const std::string& text) { Log->push_back(Owner().Name() + ": " + text); }
};

// Only the address of the log is kept, so the log has to outlive the object, including the exits
// sent at teardown.
Recorder& Record(SceneObject& object, std::vector<std::string>& log)
{
    auto& recorder = object.AddComponent<Recorder>();
    recorder.Log = &log;
    return recorder;
}

// The zone spans x -1 to 1 and y 0 to 2, and the mover starts outside it at x -5. The runtime
// member is built before the constructor body runs, so the objects created there have one to live
// in.
struct TriggerScene
{
    TriggerScene()
    {
        zone = &Box("zone", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        zone->SetTrigger(true);
        Record(zone->Owner(), log);
        body = &CapsuleBody("mover", {-5.0f, 0.0f, 0.0f});
        // Without gravity the mover keeps its height, and MoveTo alone decides whether it overlaps
        // the zone.
        body->SetUseGravity(false);
        // The body's trigger volume sits on a child; its callbacks also reach the body's object.
        SceneObject& child = SceneObject::Create("feet", body->GetTransform());
        child.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        // The child has a recorder but no collider yet, so it logs nothing until a test gives it
        // one. That is why the enter, stay and exit test sees lines from the zone and the mover
        // alone.
        Record(child, log);
        Record(body->Owner(), log);
    }

    // MovePosition only asks for the move; the step inside the frame carries it out and raises the
    // events. A frame of 1/50 s makes one step, as the stepping test at the end counts, so one
    // call gives one round of events.
    void MoveTo(float x)
    {
        body->MovePosition({x, 0.0f, 0.0f});
        runtime.RunFrame(1.0 / 50.0);
    }

    std::vector<std::string> log; // outlives the runtime, whose teardown sends exits
    Runtime runtime;
    Collider* zone = nullptr;
    RigidBody* body = nullptr;
};

TEST(PhysicsTriggers, EnterStayExitInOrderToBothObjects)
{
    TriggerScene scene;
    scene.MoveTo(-4.0f);
    EXPECT_TRUE(scene.log.empty());
    scene.MoveTo(0.0f);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"zone: enter mover", "mover: enter zone"}));
    scene.log.clear();
    // A small move inside the zone must count as staying, not as an exit followed by a new enter.
    scene.MoveTo(0.1f);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"zone: stay mover", "mover: stay zone"}));
    scene.log.clear();
    scene.MoveTo(6.0f);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"zone: exit mover", "mover: exit zone"}));
}

TEST(PhysicsTriggers, ChildTriggerReachesItsBodysObject)
{
    TriggerScene scene;
    // With the zone solid, the feet volume is the only trigger left, so every enter logged here
    // comes from it and not from the mover's capsule.
    scene.zone->SetTrigger(false);
    SceneObject& feet = scene.body->GetTransform().Find("feet")->Owner();
    auto& volume = feet.AddComponent<SphereCollider>(0.5f);
    volume.SetTrigger(true);
    scene.MoveTo(0.0f);
    // The solid zone box touches the feet trigger: the trigger's object and the body's object hear it.
    EXPECT_NE(std::find(scene.log.begin(), scene.log.end(), "feet: enter zone"), scene.log.end());
    EXPECT_NE(std::find(scene.log.begin(), scene.log.end(), "mover: enter zone"), scene.log.end());
    EXPECT_NE(std::find(scene.log.begin(), scene.log.end(), "zone: enter feet"), scene.log.end());
}

TEST(PhysicsTriggers, DisablingOrDestroyingEndsTheOverlapWithAnExit)
{
    struct Case
    {
        const char* Name;
        bool Destroy;
    };
    for (Case c : {Case{"disable", false}, Case{"destroy", true}})
    {
        SCOPED_TRACE(c.Name);
        TriggerScene scene;
        scene.MoveTo(0.0f);
        scene.log.clear();
        Collider& capsule = *scene.body->GetComponent<CapsuleCollider>();
        if (c.Destroy)
        {
            scene.runtime.Destroy(scene.body->Owner());
            scene.runtime.RunFrame(1.0 / 50.0);
        }
        else
        {
            // No frame runs between this and the checks below, so disabling has to send the exits
            // right away.
            capsule.SetEnabled(false);
        }
        // A destroyed object goes at the end of the frame, after that frame's step.
        EXPECT_NE(std::find(scene.log.begin(), scene.log.end(), "zone: exit mover"), scene.log.end());
        EXPECT_NE(std::find(scene.log.begin(), scene.log.end(), "mover: exit zone"), scene.log.end());
        size_t before = scene.log.size();
        scene.runtime.RunFrame(1.0 / 50.0);
        EXPECT_EQ(scene.log.size(), before); // nothing more: no stay, no second exit
    }
}

TEST(PhysicsTriggers, ACallbackMayDestroyTheOtherObject)
{
    TriggerScene scene;
    scene.zone->GetComponent<Recorder>()->DestroyOtherOnEnter = true;
    // The Ref turns false once the body is destroyed, whereas scene.body keeps its old address and
    // must not be used after the move.
    Ref<RigidBody> body(scene.body);
    scene.MoveTo(0.0f);
    EXPECT_FALSE(body);
    // Only the first line is fixed; what the destruction adds to the log after it is left open.
    EXPECT_EQ(scene.log.front(), "zone: enter mover");
    // These frames have no checks of their own: they make physics step on after one half of an
    // overlapping pair has vanished.
    scene.runtime.RunFrame(1.0 / 50.0);
    scene.runtime.RunFrame(1.0 / 50.0);
}

TEST(PhysicsContacts, ABodyLandingOnTheFloorEntersAndLeaves)
{
    std::vector<std::string> log;
    Runtime runtime;
    Record(Box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}).Owner(), log);
    RigidBody& ball = CapsuleBody("ball", {0.0f, 0.5f, 0.0f});
    Record(ball.Owner(), log);
    // Waits at most one second of game time and stops at the first frame that logs something, so
    // no further events pile up before the count is checked.
    for (int i = 0; i < 50 && log.empty(); ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "floor: contact ball");
    EXPECT_EQ(log[1], "ball: contact floor");
    log.clear();
    ball.SetPosition({0.0f, 5.0f, 0.0f});
    // Clearing the fall speed along with the move leaves the ball nearly still 5 m up, so the
    // single step that follows can only find the contact ended.
    ball.SetVelocity({0.0f, 0.0f, 0.0f});
    runtime.RunFrame(1.0 / 50.0);
    EXPECT_EQ(log, (std::vector<std::string>{"floor: uncontact ball", "ball: uncontact floor"}));
}

TEST(PhysicsStepping, NoStepsAtTimeScaleZero)
{
    Runtime runtime;
    RigidBody& body = CapsuleBody("faller", {0.0f, 10.0f, 0.0f});
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
    {
        // Ten frames of 1/50 s scaled by 0 add up to no time at all, so no step falls due.
        runtime.RunFrame(1.0 / 50.0);
    }
    EXPECT_EQ(PhysicsWorld::Get().StepCount(), 0);
    EXPECT_FLOAT_EQ(body.Position().y, 10.0f);
    Time::SetTimeScale(1.0f);
    runtime.RunFrame(1.0 / 50.0);
    // One step and not eleven: the frames spent at scale zero must not be saved up and caught up
    // on later.
    EXPECT_EQ(PhysicsWorld::Get().StepCount(), 1);
    EXPECT_LT(body.GetTransform().Position().y, 10.0f);
}

} // namespace
