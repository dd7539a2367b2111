// The rig's turning, switching and crouch behaviour: pitch limits, the switch that keeps the
// pitch and takes the character's heading, the switch button during a ragdoll view, the crouch
// offset animation and the look-down offset of the first-person view.

#include "controller/Camera/CameraSwitchButton.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "kitbase/Events/EventHandler.h"
#include "controller/camera/CameraRigFixture.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>

using namespace Controller::Camera;

namespace Tests
{
namespace
{

// Exercises the rig through a followed character: Follow picks a view for a given heading, Move
// feeds it turns and look deltas, and the tests read back yaw, pitch, anchor offset and rig
// position. Ability changes reach the view as events raised on the character's object, and the
// anchor's animation then advances frame by frame. The remembered perspective is static state of
// CameraController rather than of one rig, so tests that depend on it set it or drive it
// themselves.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraRigTest : public CameraRigFixture
{
protected:
    // Raises the event on the character's object, so the view reacts through its own subscription,
    // not a direct call. The event carries the address of the caller's ability.
    void RaiseAbility(Ability& ability, bool isStart)
    {
        Kitbase::EventHandler::Execute(m_Locomotion->Owner(), CharacterEvents::OnCharacterAbilityActive, &ability,
                                       isStart);
    }
};

// All three values are degrees. Expected is Start + Delta held within -72 to 72, so 60 + 100 = 160
// ends at 72.
struct PitchCase
{
    float Start;
    float Delta;
    float Expected;
};

class CameraPitchTest : public CameraRigTest, public ::testing::WithParamInterface<PitchCase>
{
};

TEST_P(CameraPitchTest, PitchStaysWithinTheLimits)
{
    Follow<ThirdPerson>(0.0f);
    ViewType& view = *m_Rig->ViewType();
    // Replaces the default pitch that Follow starts with, so the case begins exactly at Start.
    view.Activate(0.0f, GetParam().Start);
    m_Rig->Move(0.0f, GetParam().Delta, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(view.Pitch(), GetParam().Expected);
    // The rig looks down by the pitch.
    EXPECT_NEAR(-m_Rig->GetLookDirection().y, std::sin(glm::radians(GetParam().Expected)), 1e-4f);
}

// The last case starts on the lower limit and moves off it by the full 10 degrees, to -62: a view
// at its limit answers the opposite turn at once.
INSTANTIATE_TEST_SUITE_P(Limits, CameraPitchTest,
                         ::testing::Values(PitchCase{0.0f, 30.0f, 30.0f}, PitchCase{60.0f, 100.0f, 72.0f},
                                           PitchCase{0.0f, -500.0f, -72.0f}, PitchCase{72.0f, -144.0f, -72.0f},
                                           PitchCase{-72.0f, 10.0f, -62.0f}));

TEST_F(CameraRigTest, LookDeltaAddsToTheTurnAndYawIsNotWrapped)
{
    Follow<ThirdPerson>(350.0f);
    // Yaw is 350 + 20 + 15 = 385, not 25. Pitch is the default 10 + 100 - 50 = 60, which holds
    // only if turn and look delta are summed before the limit applies; limiting after the first
    // would give 72 - 50 = 22.
    m_Rig->Move(20.0f, 100.0f, glm::vec2(15.0f, -50.0f));
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Yaw(), 385.0f);
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Pitch(), 60.0f);
}

TEST_F(CameraRigTest, FirstViewStartsAtItsDefaultPitchAndTheCharactersHeading)
{
    Follow<ThirdPerson>(135.0f);
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Pitch(), DefaultPitch);
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Yaw(), 135.0f);
    // Following a character also makes the rig that character's look source.
    EXPECT_EQ(m_Locomotion->LookSource(), static_cast<ILookSource*>(m_Rig));
}

TEST_F(CameraRigTest, SwitchKeepsPitchAndTakesTheCharactersHeading)
{
    Follow<ThirdPerson>(10.0f);
    // Brings the view's yaw to 50, away from the 222 set next, so the yaw after the switch can
    // only match if it is read from the character.
    m_Rig->Move(40.0f, 25.0f, glm::vec2(0.0f));
    m_Locomotion->SetYaw(222.0f);
    const float pitch = m_Rig->ViewType()->Pitch();

    m_Rig->SetViewType<FirstPerson>();
    ASSERT_NE(dynamic_cast<FirstPerson*>(m_Rig->ViewType()), nullptr);
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Pitch(), pitch);
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Yaw(), 222.0f);
    EXPECT_NE(dynamic_cast<Controller::Character::MovementTypes::FirstPerson*>(m_Locomotion->MovementType()), nullptr);

    // A third heading shows that going back to third person reads the character again instead of
    // restoring the yaw this view had before.
    m_Locomotion->SetYaw(5.0f);
    m_Rig->SetViewType<ThirdPerson>();
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Pitch(), pitch);
    EXPECT_FLOAT_EQ(m_Rig->ViewType()->Yaw(), 5.0f);
    EXPECT_NE(dynamic_cast<Controller::Character::MovementTypes::ThirdPerson*>(m_Locomotion->MovementType()), nullptr);
}

TEST_F(CameraRigTest, SwitchButtonAlternatesAndRemembersThePerspective)
{
    Follow<ThirdPerson>(0.0f);
    // The button is handed no rig; it has to find the one in use by itself.
    auto& button = Engine::SceneObject::Create("Switch").AddComponent<CameraSwitchButton>();
    button.OnClick();
    EXPECT_NE(dynamic_cast<FirstPerson*>(m_Rig->ViewType()), nullptr);
    EXPECT_TRUE(CameraController::IsFirstPersonSaved());
    button.OnClick();
    EXPECT_NE(dynamic_cast<ThirdPerson*>(m_Rig->ViewType()), nullptr);
    EXPECT_FALSE(CameraController::IsFirstPersonSaved());
}

class CameraRagdollSwitchTest : public CameraRigTest, public ::testing::WithParamInterface<bool>
{
};

// The parameter is the saved perspective. Running with both values means a click that stored a
// fixed choice would fail one of the two runs.
TEST_P(CameraRagdollSwitchTest, SwitchIsIgnoredDuringARagdollView)
{
    CameraController::SetIsFirstPersonSaved(GetParam());
    Follow<Ragdoll>(0.0f);
    auto& button = Engine::SceneObject::Create("Switch").AddComponent<CameraSwitchButton>();
    button.OnClick();
    button.OnClick();
    EXPECT_NE(dynamic_cast<Ragdoll*>(m_Rig->ViewType()), nullptr);
    EXPECT_EQ(CameraController::IsFirstPersonSaved(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(SavedPerspective, CameraRagdollSwitchTest, ::testing::Bool());

TEST_F(CameraRigTest, ViewsLeaveTheCharactersEventsWhenItIsDetachedOrGone)
{
    struct Case
    {
        const char* Label;
        std::function<void()> View;
        bool DestroyedFirst; // the character goes before anyone detaches it
    } cases[] = {
        {"first person", [this] { Follow<FirstPerson>(0.0f); }, false},
        {"third person", [this] { Follow<ThirdPerson>(0.0f); }, false},
        {"ragdoll", [this] { Follow<Ragdoll>(0.0f); }, false},
        {"first person, destroyed", [this] { Follow<FirstPerson>(0.0f); }, true},
        {"ragdoll, destroyed", [this] { Follow<Ragdoll>(0.0f); }, true},
    };
    // What the views listen to on a character; the character's own listeners are its business.
    auto viewsListen = [](int owner) {
        // Listeners are looked up by instance id, so the question can still be asked after the
        // character itself is gone.
        return Kitbase::EventHandler::GetActionList(owner, CharacterEvents::OnCharacterSkinChanged.Name()) ||
               Kitbase::EventHandler::GetActionList(owner, CharacterEvents::OnCharacterAbilityActive.Name());
    };
    for (const Case& c : cases)
    {
        BuildCharacter();
        // Copied now because the destroyed cases can no longer ask the old character for it.
        const int id = m_Locomotion->Owner().InstanceId();
        c.View();
        // Without this the later checks would also pass for a view that had never subscribed.
        ASSERT_TRUE(viewsListen(id)) << c.Label;
        if (c.DestroyedFirst)
        {
            m_Runtime->Destroy(m_Locomotion->Owner());
            Frame();
            // A replacement takes over before the detach, so the old id must have been cleared by
            // the destruction or by the change of character, and m_Locomotion is valid again for
            // the last check.
            BuildCharacter();
            Follow<ThirdPerson>(0.0f);
        }
        m_Rig->AttachCharacter(nullptr);
        EXPECT_FALSE(viewsListen(id)) << c.Label;
        // Matters for the destroyed cases, where this is the replacement; in the others it is the
        // same character as above.
        EXPECT_FALSE(viewsListen(m_Locomotion->Owner().InstanceId())) << c.Label;
    }
}

TEST_F(CameraRigTest, ChoiceIsForgottenWhenTheGameStartsAgain)
{
    // Starts from true, since false is the value expected after the reset.
    CameraController::SetIsFirstPersonSaved(true);
    Kitbase::KitbaseDomain::Reset();
    EXPECT_FALSE(CameraController::IsFirstPersonSaved());
}

TEST_F(CameraRigTest, UnknownViewTypeIsLoggedAndTheViewKept)
{
    // A valid view type that is absent from the rig's list, so the lookup by type fails.
    struct Unlisted : ViewType
    {
    };
    Follow<ThirdPerson>(0.0f);
    // Capture starts after Follow, so only the failed switch can supply the message.
    Engine::LogCapture log;
    m_Rig->SetViewType<Unlisted>();
    EXPECT_TRUE(log.Contains("Error: Unable to find the view type with name "));
    EXPECT_NE(dynamic_cast<ThirdPerson*>(m_Rig->ViewType()), nullptr);
}

TEST_F(CameraRigTest, MoveWithoutAViewDoesNothingAndResetReturnsToTheOrigin)
{
    // No view has been chosen yet. A position off the origin shows both that Move leaves it alone
    // and that the reset really changes it.
    m_Rig->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    m_Rig->Move(30.0f, 30.0f, glm::vec2(0.0f));
    ExpectNear(RigPosition(), {1.0f, 2.0f, 3.0f});
    m_Rig->ResetPositionAndRotation();
    ExpectNear(RigPosition(), glm::vec3(0.0f));
    ExpectNear(m_Rig->GetTransform().Forward(), {0.0f, 0.0f, 1.0f});
}

TEST_F(CameraRigTest, CrouchMovesTheAnchorDownAndBackInThreeTenths)
{
    Follow<ThirdPerson>(0.0f);
    const ViewType& view = *m_Rig->ViewType();
    HeightChange crouch;
    RaiseAbility(crouch, true);
    Frame();
    // After one frame the anchor must lie strictly between standing and crouched: it has started
    // to move but has not jumped to the end.
    EXPECT_LT(view.AnchorOffset().y, ThirdPersonAnchor.y);
    EXPECT_GT(view.AnchorOffset().y, ThirdPersonAnchor.y + Crouch.y);
    // With the frame above this makes 17, enough to cover the three tenths of a second; the way
    // back gets the same number.
    for (int i = 0; i < 16; ++i)
    {
        Frame();
    }
    ExpectNear(view.AnchorOffset(), ThirdPersonAnchor + Crouch);
    RaiseAbility(crouch, false);
    for (int i = 0; i < 17; ++i)
    {
        Frame();
    }
    ExpectNear(view.AnchorOffset(), ThirdPersonAnchor);
}

TEST_F(CameraRigTest, OtherAbilitiesLeaveTheAnchorAlone)
{
    Follow<ThirdPerson>(0.0f);
    // Arrives through the same event as a crouch, so the view has to tell abilities apart by type.
    Jump jump;
    RaiseAbility(jump, true);
    // Longer than the 17 frames a crouch needs, so even a slow drift would have shown.
    for (int i = 0; i < 20; ++i)
    {
        Frame();
    }
    ExpectNear(m_Rig->ViewType()->AnchorOffset(), ThirdPersonAnchor);
}

struct LookDownCase
{
    float Pitch;
    // Fraction of the look-down offset applied. For 36 degrees t = 36 / 72 = 0.5 and 3t² - 2t³ =
    // 0.75 - 0.25 = 0.5. Negative pitch clamps to 0, and 90 is first limited to 72, giving 1.
    float Share;
};

class CameraLookDownTest : public CameraRigTest, public ::testing::WithParamInterface<LookDownCase>
{
};

TEST_P(CameraLookDownTest, FirstPersonShiftsByTheLookDownOffset)
{
    Follow<FirstPerson>(90.0f);
    // Zeroes the pitch so that the value passed to Move becomes the whole pitch.
    m_Rig->ViewType()->Activate(90.0f, 0.0f);
    m_Rig->Move(0.0f, GetParam().Pitch, glm::vec2(0.0f));
    const glm::vec3 eyes = Visual().TransformPoint(FirstPersonAnchor);
    // The anchor is a point in the visual's space, but the offset is a direction in the rig's, so
    // it tilts with the pitch. It must be computed after Move has turned the rig.
    const glm::vec3 expected = eyes + m_Rig->GetTransform().TransformDirection(LookDown * GetParam().Share);
    ExpectNear(RigPosition(), expected);
}

// Share = smoothstep(pitch / 72): none looking straight or up, all of it looking fully down.
INSTANTIATE_TEST_SUITE_P(Pitches, CameraLookDownTest,
                         ::testing::Values(LookDownCase{0.0f, 0.0f}, LookDownCase{-40.0f, 0.0f},
                                           LookDownCase{36.0f, 0.5f}, LookDownCase{72.0f, 1.0f},
                                           LookDownCase{90.0f, 1.0f}));

} // namespace
} // namespace Tests
