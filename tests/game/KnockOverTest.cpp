// Being knocked over: the hit makes the body limp, it lies for the configured time, gets up only
// once its spine rests on ground, with the face-up or face-down get-up by how the hips lie, and a
// character that dies lying stays down.

#include "PowerUpScene.h"

#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "kitbase/Events/EventHandler.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace
{

// The "OnCharacterStartStopPushed" of one character, with their game times.
class PushedLog
{
public:
    // Only the instance id is kept, so the destructor can unsubscribe without touching an object
    // that may already be destroyed. The subscription points at this log, which must stay at its
    // address while it lives.
    explicit PushedLog(Engine::SceneObject& owner) : m_Owner(owner.InstanceId())
    {
        Kitbase::EventHandler::Subscribe(owner, Events::OnCharacterStartStopPushed, Action());
    }
    ~PushedLog() { Kitbase::EventHandler::Unsubscribe(m_Owner, Events::OnCharacterStartStopPushed, Action()); }

    void OnPushed(bool isStarted)
    {
        States.push_back(isStarted);
        Times.push_back(Engine::Time::Now());
    }

    // States and Times are filled in step, one entry per event. A full knock-over reads {true,
    // false}: down, then standing again.
    std::vector<bool> States;
    std::vector<float> Times;

private:
    Kitbase::Action<bool> Action() { return Kitbase::Action<bool>::Bind(this, &PushedLog::OnPushed); }

    int m_Owner;
};

class KnockOverTest : public Tests::PowerUpScene
{
protected:
    // A light shove: enough to fell the body, not to throw it far.
    void Hit(const Character& victim, const Character& from, bool autoRevive = true)
    {
        // Sent as the event itself, so no pushing ability or aim is involved. The force points up
        // and along +z, away from an attacker standing at z = -1.
        Kitbase::EventHandler::Execute(*victim.Object, CharacterEvents::OnCharacterPush, from.Base,
                                       glm::vec3(0.0f, 100.0f, 300.0f), autoRevive);
    }
};

TEST_F(KnockOverTest, AKnockedOverCharacterLiesItsTimeThenGetsUpAndStandsAgain)
{
    Character attacker = Spawn({0.0f, 0.0f, -1.0f});
    Character victim = Spawn({0.0f, 0.0f, 0.0f});
    Frames(3);
    PushedLog log(*victim.Object);
    auto* pushable = victim.Ability<PushableCharacter>();
    auto* ragdoll = victim.Ability<Ragdoll>();
    ASSERT_TRUE(pushable && ragdoll);

    // Everything up to the loop is checked without running a frame, so the ragdoll, the pusher and
    // the start event must all be set while the hit is being handled.
    Hit(victim, attacker);
    const float hit = Now();
    EXPECT_TRUE(ragdoll->IsActive());
    EXPECT_EQ(pushable->PushFrom(), attacker.Base);
    EXPECT_EQ(log.States, std::vector<bool>{true});
    EXPECT_FALSE(PushCharacter::CanPushCharacter(*victim.Framework)) << "a character that is down is no target";
    // A second hit while down changes nothing.
    Hit(victim, attacker);
    EXPECT_EQ(log.States, std::vector<bool>{true});

    float gotUp = -1.0f;
    // Runs at most 600 frames and stops at the second event, which marks the end of the get-up.
    // The first frame with the ability active is noted on the way, since by the end it is inactive
    // again.
    for (int i = 0; i < 60 * 10 && log.States.size() < 2; ++i)
    {
        Frame();
        if (gotUp < 0.0f && pushable->IsActive())
        {
            gotUp = Now();
            EXPECT_FALSE(ragdoll->IsActive()) << "getting up ends the ragdoll";
        }
    }
    ASSERT_GT(gotUp, 0.0f) << "it got up";
    // Only the least lying time is checked, as the body may need longer to come to rest. The 0.02
    // s allows for times that fall on frame boundaries.
    EXPECT_GE(gotUp, hit + PushableCharacter::DefaultRagdollStopDelay - 0.02f);
    ASSERT_EQ(log.States, (std::vector<bool>{true, false}));
    EXPECT_FALSE(pushable->IsActive());
    EXPECT_TRUE(PushCharacter::CanPushCharacter(*victim.Framework));
}

// The 25 and 35 degree cases sit on either side of the limit, while 0 and 180 are the plain
// face-up and face-down poses.
TEST_F(KnockOverTest, TheGetUpIsFaceUpWhenTheHipsFaceWithinThirtyDegreesOfUp)
{
    const struct
    {
        float HipsFromUp; // degrees between the hips' forward and world up
        int Variant;
    } cases[] = {{0.0f, PushableCharacter::FaceUpVariant},
                 {25.0f, PushableCharacter::FaceUpVariant},
                 {35.0f, PushableCharacter::FaceDownVariant},
                 {180.0f, PushableCharacter::FaceDownVariant}};
    for (const auto& c : cases)
    {
        Character attacker = Spawn({0.0f, 0.0f, -1.0f});
        Character victim = Spawn({0.0f, 0.0f, 0.0f});
        Frames(3);
        auto* pushable = victim.Ability<PushableCharacter>();
        // Down for good until told to get up, and resting on the floor.
        Hit(victim, attacker, false);
        Frames(60 * 3);
        ASSERT_FALSE(pushable->IsActive());
        // Lay the hips as the case says just before the get-up reads them.
        Engine::Transform* hips = victim.Object->GetComponent<Engine::Animator>()->GetBoneTransform(Engine::HumanBone::Hips);
        ASSERT_NE(hips, nullptr);
        // Turning -90 degrees about x takes forward from +z to +y, so the hips face the sky. The
        // next line tilts them away from there: at 35 degrees forward.y is about 0.82, at 180 it
        // is -1.
        const glm::quat faceUp = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        hips->SetRotation(glm::angleAxis(glm::radians(c.HipsFromUp), glm::vec3(1.0f, 0.0f, 0.0f)) * faceUp);
        // Checks the pose itself before relying on it. The dot product with world up is just
        // forward.y, and the clamp keeps rounding just past 1 from making acos return NaN.
        ASSERT_NEAR(glm::degrees(std::acos(glm::clamp(hips->Forward().y, -1.0f, 1.0f))), c.HipsFromUp, 0.5f);
        pushable->StartRevive();
        // The wait is kept to five frames because the limp body may move the posed hips as time
        // passes.
        for (int i = 0; i < 5 && !pushable->IsActive(); ++i)
        {
            Frame();
        }
        ASSERT_TRUE(pushable->IsActive()) << c.HipsFromUp;
        EXPECT_EQ(victim.Base->AnimatorMonitor()->GetAbilityIntDataParameter(), c.Variant) << c.HipsFromUp << " degrees";
        // Both characters go, and a frame runs, before the next case spawns a new pair on the same
        // spots.
        Runtime().Destroy(*attacker.Object);
        Runtime().Destroy(*victim.Object);
        Frame();
    }
}

TEST_F(KnockOverTest, AKnockedOverCharacterGetsUpOnlyOnGroundAndNeverOnceDead)
{
    const struct
    {
        const char* Name;
        // Layer bits that count as ground for the get-up. The floor is matched by bit 0, so a mask
        // with only bit 21 set leaves the body lying on something that is not ground.
        uint32_t GroundMask;
        bool Dies;
        bool GetsUp;
    } cases[] = {
        {"on the floor", 1u, false, true},
        {"the floor is no ground", 1u << 21, false, false},
        {"dead while lying", 1u, true, false},
    };
    for (const auto& c : cases)
    {
        Character attacker = Spawn({0.0f, 0.0f, -1.0f});
        Character victim = Spawn({0.0f, 0.0f, 0.0f});
        Frames(3);
        auto* pushable = victim.Ability<PushableCharacter>();
        pushable->SetGroundMask(c.GroundMask);
        Hit(victim, attacker);
        if (c.Dies)
        {
            // Ten frames in, the victim is down but has not begun to get up, so the death falls
            // within the lying time.
            Frames(10);
            victim.Base->Health()->Die(glm::vec3(0.0f), glm::vec3(0.0f), nullptr);
        }
        bool gotUp = false;
        // Always runs the full 300 frames, since only waiting can show that a get-up does not
        // come. The flag latches because a get-up may be over before the loop ends.
        for (int i = 0; i < 60 * 5; ++i)
        {
            Frame();
            gotUp = gotUp || pushable->IsActive();
        }
        EXPECT_EQ(gotUp, c.GetsUp) << c.Name;
        // Only the body without ground is still waiting at the end: !false && !false is true. On
        // the floor the wait ended with the get-up, and death must cancel it.
        EXPECT_EQ(pushable->WaitRevive(), !c.GetsUp && !c.Dies) << c.Name;
        Runtime().Destroy(*attacker.Object);
        Runtime().Destroy(*victim.Object);
        Frame();
    }
}

} // namespace
