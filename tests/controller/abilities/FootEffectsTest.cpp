// Footsteps from the feet's motion in the character's frame, and landing sounds, as the null audio
// backend records them.

#include "AbilityScene.h"

#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Character/CharacterFootEffects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "support/TestClips.h"

using namespace AbilityScene;

namespace
{

// Drives a character's feet, by hand or through its running animation, and counts the sounds
// recorded by the null audio backend. SetUp creates that backend for each test. Runner must come
// before Lower and Raise because it finds the foot bones they are given, and it ends by clearing
// the records so that sounds from settling don't count. Lower and Raise then move a bone and step
// the simulation, and Count reads the result by clip name prefix.
class FootEffectsTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        TestClips::Register(Engine::AudioSystem::Create(Engine::AudioSystem::Backend::Null));
    }

    // Grounded, running, with the animator off so the test moves the feet.
    Character Runner()
    {
        Floor();
        Character character = Spawn({0.0f, 0.0f, 0.0f});
        character.Animator->SetEnabled(false);
        m_Left = character.Animator->GetBoneTransform(Engine::HumanBone::LeftFoot);
        m_Right = character.Animator->GetBoneTransform(Engine::HumanBone::RightFoot);
        Steps(Runtime(), 3);
        character.Handler->SetInput(0.0f, 1.0f);
        Recorder().ClearRecords();
        return character;
    }

    // The foot goes down for the given number of steps.
    void Lower(Engine::Transform* foot, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            // One centimetre per simulation step, so each step sees the foot lower than the one
            // before.
            foot->SetLocalPosition(foot->LocalPosition() - glm::vec3(0.0f, 0.01f, 0.0f));
            Steps(Runtime(), 1);
        }
    }
    void Raise(Engine::Transform* foot, int steps)
    {
        // The whole height is regained in a single step: Raise(foot, 13) undoes 13 steps of Lower
        // but lets only one step of time pass.
        foot->SetLocalPosition(foot->LocalPosition() +
                               glm::vec3(0.0f, 0.01f * static_cast<float>(steps), 0.0f));
        Steps(Runtime(), 1);
    }

    static Engine::NullAudioBackend& Recorder() { return *Engine::AudioSystem::Get().Recorder(); }
    static int Count(std::string_view prefix)
    {
        int count = 0;
        for (const Engine::AudioPlayRecord& record : Recorder().Records())
        {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test.
            count += record.ClipName().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    Engine::Transform* m_Left = nullptr;
    Engine::Transform* m_Right = nullptr;
};

TEST_F(FootEffectsTest, OneStepPerStrideAndTheFeetTakeTurns)
{
    Runner();
    Lower(m_Left, 8);
    EXPECT_EQ(Count("Footstep"), 0); // down for 8 steps: not yet more than 7 counted
    Lower(m_Left, 1);
    EXPECT_EQ(Count("Footstep"), 1);
    Lower(m_Left, 4);
    // Takes back the 8 + 1 + 4 cm lowered so far. The 12 steps down that follow exceed the nine
    // that sounded before, so the silence comes from the missing turn of the right foot.
    Raise(m_Left, 13);
    Lower(m_Left, 12); // the same foot again: no step
    EXPECT_EQ(Count("Footstep"), 1);
    Lower(m_Right, 10);
    EXPECT_EQ(Count("Footstep"), 2);
    Raise(m_Left, 12);
    Lower(m_Left, 10);
    EXPECT_EQ(Count("Footstep"), 3);
    ASSERT_FALSE(Recorder().Records().empty());
    EXPECT_TRUE(Recorder().Records().back().OneShot);
    EXPECT_FLOAT_EQ(Recorder().Records().back().MaxDistance(), 20.0f);
}

TEST_F(FootEffectsTest, NoStepsWhileStandingStill)
{
    Character character = Runner();
    character.Handler->SetInput(0.0f, 0.0f);
    Steps(Runtime(), 30); // the motor decays to a standstill
    // Twelve steps down would be enough for a footstep while running, so only the lack of movement
    // keeps both feet silent.
    Lower(m_Left, 12);
    Lower(m_Right, 12);
    EXPECT_EQ(Count("Footstep"), 0);
}

TEST_F(FootEffectsTest, TheGaitSetsHowFarAStepCarries)
{
    Character character = Runner();
    ASSERT_TRUE(character.Abilities->TryStartAbility<SpeedChange>());
    Lower(m_Left, 9);
    ASSERT_EQ(Count("Footstep"), 1);
    EXPECT_FLOAT_EQ(Recorder().Records().back().MaxDistance(), 30.0f);
    // The sprint is not stopped first, so the last check shows which range applies after both
    // abilities were started. The right foot is lowered because the left one has just stepped.
    ASSERT_TRUE(character.Abilities->TryStartAbility<HeightChange>());
    Lower(m_Right, 9);
    ASSERT_EQ(Count("Footstep"), 2);
    EXPECT_FLOAT_EQ(Recorder().Records().back().MaxDistance(), 10.0f); // crouching wins
}

TEST_F(FootEffectsTest, ARunningAnimationStepsWithAlternatingFeet)
{
    Floor();
    // Spawned directly, since Runner would switch off the animator that has to move the feet here.
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    Steps(Runtime(), 3);
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 25); // up to speed
    Recorder().ClearRecords();
    Steps(Runtime(), 100); // two seconds: about three cycles of the 0.66 s run
    const int steps = Count("Footstep");
    // Three cycles with two feet make about six footsteps; the bounds leave room for where in a
    // cycle the count begins and ends.
    EXPECT_GE(steps, 4);
    EXPECT_LE(steps, 7);
}

TEST_F(FootEffectsTest, EveryFallEndsWithExactlyOneLandingSound)
{
    Floor();
    Character character = Spawn({0.0f, 2.0f, 0.0f});
    Steps(Runtime(), 2);
    ASSERT_TRUE(character.Abilities->IsAbilityActive<Fall>());
    ASSERT_TRUE(StepUntil(Runtime(), [&] { return character.Locomotion->IsGrounded(); }));
    // Runs on after touchdown so that a repeated landing sound would be counted too.
    Steps(Runtime(), 20);
    EXPECT_EQ(Count("Land"), 1);
    character.Object->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    character.Locomotion->ResetRotationPosition();
    // Grounded may still be set from the first landing, so a few steps pass before waiting for the
    // second.
    Steps(Runtime(), 3);
    ASSERT_TRUE(StepUntil(Runtime(), [&] { return character.Locomotion->IsGrounded(); }));
    Steps(Runtime(), 20);
    // The records are not cleared between the falls: one sound from each makes two.
    EXPECT_EQ(Count("Land"), 2);
}

} // namespace
