// The animator monitor's ability parameters and the body components that react to character events.

#include "LocomotionScene.h"

#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/Identifiers/CapsuleColliderPositioner.h"
#include "controller/Character/Identifiers/ThirdPersonObject.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "kitbase/Events/EventHandler.h"

#include <gtest/gtest.h>

using namespace LocomotionScene;

namespace
{

// Checks how animation parameters and body parts follow a character's state. The monitor tests
// share a hand-built animator controller and read the animator after calling the monitor, while
// the body tests raise character events on the root object and look at the capsule or a child
// object. The movement types need no scene and are called directly with input values.
class AnimatorMonitorTest : public ::testing::Test, public Fixture
{
protected:
    AnimatorMonitorTest()
    {
        for (const char* name : {"Horizontal", "Forward"})
        {
            m_Controller.AddParameter(name, Engine::AnimatorParameterType::Float);
        }
        m_Controller.AddParameter("IsMoving", Engine::AnimatorParameterType::Bool);
        m_Controller.AddParameter("AbilityIndex", Engine::AnimatorParameterType::Int);
        m_Controller.AddParameter("AbilityIntData", Engine::AnimatorParameterType::Int);
        m_Controller.AddParameter("AbilityChange", Engine::AnimatorParameterType::Trigger);
        Engine::SceneObject& object = Engine::SceneObject::Create("Character");
        m_Animator = &object.AddComponent<Engine::Animator>();
        // The animator gets the address of the fixture's own controller, already filled with
        // parameters; the monitor is added only once both are in place.
        m_Animator->SetController(&m_Controller);
        m_Monitor = &object.AddComponent<AnimatorMonitor>();
    }

    Engine::AnimatorController m_Controller;
    // Non-owning: both components belong to the "Character" object created in the constructor.
    Engine::Animator* m_Animator = nullptr;
    AnimatorMonitor* m_Monitor = nullptr;
};

struct IndexCase
{
    int From;
    int To;
    // Whether the change trigger is set after the second call.
    bool Trigger;
};

class AnimatorMonitorIndexTest : public AnimatorMonitorTest, public ::testing::WithParamInterface<IndexCase>
{
};

TEST_P(AnimatorMonitorIndexTest, AbilityIndexFiresTheChangeTriggerOnlyForPositiveValues)
{
    const IndexCase c = GetParam();
    // No frame runs between the two calls, so a trigger raised by 3 is still pending when -1 or 0
    // follows. The false expected there means a non-positive index also withdraws the trigger.
    m_Monitor->SetAbilityIndexParameter(c.From);
    m_Monitor->SetAbilityIndexParameter(c.To);
    EXPECT_EQ(m_Animator->GetInteger("AbilityIndex"), c.To);
    EXPECT_EQ(m_Animator->GetTrigger("AbilityChange"), c.Trigger);
}

INSTANTIATE_TEST_SUITE_P(AnimatorMonitorIndex, AnimatorMonitorIndexTest,
                         ::testing::Values(IndexCase{-1, 3, true}, IndexCase{3, -1, false}, IndexCase{3, 0, false}));

TEST_F(AnimatorMonitorTest, TheSameAbilityIndexTouchesNeitherParameterNorTrigger)
{
    m_Monitor->SetAbilityIndexParameter(2);
    // The first call raised the trigger; clearing it lets the last check see only what the
    // repeated call does.
    m_Animator->ResetTrigger("AbilityChange");
    m_Animator->SetInteger("AbilityIndex", 7); // written behind the monitor's back
    // The monitor compares with the index it remembers, not with the animator's, so the 7
    // survives.
    m_Monitor->SetAbilityIndexParameter(2);
    EXPECT_EQ(m_Animator->GetInteger("AbilityIndex"), 7);
    EXPECT_FALSE(m_Animator->GetTrigger("AbilityChange"));
}

TEST_F(AnimatorMonitorTest, AnimationEventsAreRaisedOnTheCharacter)
{
    int raised = 0;
    struct Counter : Engine::Component
    {
        int* Out = nullptr;
        void OnEvent() { ++*Out; }
    };
    Counter& counter = m_Monitor->Owner().AddComponent<Counter>();
    counter.Out = &raised;
    // Subscriber and sender meet only through this string and the empty argument list, so both
    // have to match the name passed to ExecuteEvent.
    Kitbase::EventHandler::Subscribe<>(m_Monitor->Owner(), "OnCharacterAnimatorClimbingComplete",
                                       Kitbase::Action<>::Bind(&counter, &Counter::OnEvent, "OnEvent"));
    m_Monitor->Owner().GetComponent<AnimatorMonitor>()->ExecuteEvent("OnCharacterAnimatorClimbingComplete");
    EXPECT_EQ(raised, 1);
}

class LocomotionBodyTest : public ::testing::Test, public Fixture
{
};

TEST_F(LocomotionBodyTest, CrouchAdjustmentsMoveTheCapsuleTopAndCancelOut)
{
    // The positioner works on the capsule of the same object, and the capsule's bottom starts at
    // 0.9 - 1.8 / 2 = 0.
    Engine::Template character("Character", [](Engine::SceneObject& root) {
        root.AddComponent<BaseCharacter>();
        root.AddComponent<Engine::CapsuleCollider>(0.4f, 1.8f, glm::vec3(0.0f, 0.9f, 0.0f));
        root.AddComponent<CapsuleColliderPositioner>();
    });
    Engine::SceneObject& object = character.Instantiate();
    auto* capsule = object.GetComponent<Engine::CapsuleCollider>();
    // The centre moves by half the change: height 1.8 - 0.4 = 1.4 and centre 0.9 - 0.2 = 0.7. The
    // bottom stays at 0.7 - 0.7 = 0, so the feet keep their place and only the top comes down.
    Kitbase::EventHandler::Execute(object, CharacterEvents::OnHeightChangeAdjustHeight, -0.4f);
    EXPECT_NEAR(capsule->Height(), 1.4f, 1e-6f);
    EXPECT_NEAR(capsule->Centre().y, 0.7f, 1e-6f);
    Kitbase::EventHandler::Execute(object, CharacterEvents::OnHeightChangeAdjustHeight, -0.4f);
    EXPECT_NEAR(capsule->Height(), 1.0f, 1e-6f) << "two starts shrink twice";
    // Adjustments are relative and add up, so each shrink needs its own opposite to bring back 1.8
    // and 0.9.
    Kitbase::EventHandler::Execute(object, CharacterEvents::OnHeightChangeAdjustHeight, 0.4f);
    Kitbase::EventHandler::Execute(object, CharacterEvents::OnHeightChangeAdjustHeight, 0.4f);
    EXPECT_NEAR(capsule->Height(), 1.8f, 1e-6f);
    EXPECT_NEAR(capsule->Centre().y, 0.9f, 1e-6f);
}

TEST_F(LocomotionBodyTest, FirstPersonHidesThirdPersonObjectsAndThirdPersonShowsThem)
{
    Engine::SceneObject& root = Engine::SceneObject::Create("Character");
    Engine::SceneObject& body = Engine::SceneObject::Create("Body", root.GetTransform());
    body.AddComponent<ThirdPersonObject>();
    // Raised on the root although the component sits on a child, so the child must listen to its
    // character rather than to its own object. True stands for first person.
    Kitbase::EventHandler::Execute(root, CharacterEvents::OnPerspectiveChanged, true);
    EXPECT_FALSE(body.ActiveSelf());
    // The body is inactive by now and must still hear the event, so its subscription has to
    // outlast being hidden; otherwise it would never come back.
    Kitbase::EventHandler::Execute(root, CharacterEvents::OnPerspectiveChanged, false);
    EXPECT_TRUE(body.ActiveSelf());
}

struct InputCase
{
    glm::vec2 In;
    glm::vec2 Out;
};

class MovementTypeThirdPersonTest : public ::testing::TestWithParam<InputCase>
{
};

// The direction of the input is dropped and its length becomes forward input, at most 1.
TEST_P(MovementTypeThirdPersonTest, RunsForwardAtTheInputsStrength)
{
    Controller::Character::MovementTypes::ThirdPerson thirdPerson;
    const glm::vec2 out = thirdPerson.GetInputVector(GetParam().In);
    EXPECT_NEAR(out.x, GetParam().Out.x, 1e-5f);
    EXPECT_NEAR(out.y, GetParam().Out.y, 1e-5f);
}

// (0.5, 0.5) has length √0.5 = 0.7071; (1, 1) has 1.414 and is capped at 1. Pure sideways input
// still runs forward at full strength, and zero stays zero.
INSTANTIATE_TEST_SUITE_P(MovementType, MovementTypeThirdPersonTest,
                         ::testing::Values(InputCase{{0.5f, 0.5f}, {0.0f, 0.70710678f}}, InputCase{{1, 1}, {0, 1}},
                                           InputCase{{-1, 0}, {0, 1}}, InputCase{{0, 0}, {0, 0}}));

TEST(MovementTypeFirstPersonTest, PassesInputOnAndTurnsByTheLookInput)
{
    Controller::Character::MovementTypes::FirstPerson firstPerson;
    EXPECT_EQ(firstPerson.GetInputVector({0.3f, -0.7f}), glm::vec2(0.3f, -0.7f));
    // Of the four arguments only the third, the horizontal look input, comes back, unscaled, which
    // is why exact equality is used.
    EXPECT_EQ(firstPerson.GetYawRotation(1.0f, 1.0f, 12.5f, -3.0f), 12.5f);
}

} // namespace
