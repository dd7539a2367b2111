// The ragdoll: a character's skin collapsing under physics on death or by a push, and coming back on
// revival; the camera's view of it; human joint limits; and calm bodies that start inside a wall.

#include "AbilityScene.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/Ragdoll.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Character/Skins/SkinRagdollBuilder.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/PowerUps/PowerUpKinds.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

using namespace AbilityScene;

namespace
{

constexpr float Step = 1.0f / 50.0f;

struct Dummy
{
    Character Body;
    ::Ragdoll* Ability = nullptr;
    CharacterSkinHandler* Skins = nullptr;
    Engine::Transform* SkinParent = nullptr;
};

// A skin of the shared humanoid skeleton with its ragdoll, not yet worn.
CharacterSkin& MakeSkin(const char* name = "Skin")
{
    Engine::SceneObject& root = Engine::SceneObject::Create(name);
    CharacterSkin& skin = root.AddComponent<CharacterSkin>();
    Engine::HumanoidRig::Build(root.GetTransform());
    SkinRagdollBuilder::Build(root.GetTransform());
    return skin;
}

// The shipped content names the game's power-up kinds; they are known before it loads.
struct PowerUpKindsKnown
{
    PowerUpKindsKnown() { Game::PowerUps::PowerUpKinds::Register(); }
};

class RagdollTest : private PowerUpKindsKnown, public Fixture
{
protected:
    // A character with only the ragdoll in its list, wearing a fresh skin.
    Dummy SpawnDummy(const glm::vec3& at, float yaw = 0.0f, const std::function<void(::Ragdoll&)>& configure = {})
    {
        Dummy dummy;
        dummy.Body = Spawn(at, yaw, [&](Engine::SceneObject& root, CharacterAbilities& abilities) {
            Engine::SceneObject& parent = Engine::SceneObject::Create("SkinParent", root.GetTransform());
            // First, so the animator binds the skin's bones rather than the template's own.
            parent.GetTransform().SetAsFirstSibling();
            root.AddComponent<CharacterSkinHandler>().SetSkinParent(&parent.GetTransform());
            ::Ragdoll& ragdoll = abilities.AddAbility<::Ragdoll>();
            ragdoll.SetSetCameraType(false);
            if (configure)
            {
                configure(ragdoll);
            }
        });
        dummy.Ability = dummy.Body.Get<::Ragdoll>();
        dummy.Skins = dummy.Body.Object->GetComponent<CharacterSkinHandler>();
        dummy.SkinParent = dummy.Skins->SkinParent();
        dummy.Skins->SetSkin(&MakeSkin());
        return dummy;
    }

    void Die(const Dummy& dummy, const glm::vec3& force = glm::vec3(0.0f))
    {
        Kitbase::EventHandler::Execute(*dummy.Body.Object, CharacterEvents::OnCharacterDeath,
                                       dummy.Body.Position(), force, static_cast<Engine::SceneObject*>(nullptr));
    }
    void Revive(const Dummy& dummy)
    {
        Kitbase::EventHandler::Execute(*dummy.Body.Object, CharacterEvents::OnCharacterRevive);
    }

    Controller::Camera::CameraController& MakeRig()
    {
        Engine::SceneObject& rig = Engine::SceneObject::Create("CameraRig");
        rig.AddComponent<Engine::Camera>().SetMain(true);
        return rig.AddComponent<Controller::Camera::CameraController>();
    }

    void Run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds / Step + 0.5f); i < n; ++i)
        {
            Runtime().RunFrame(Step);
        }
    }
};

// Animated: bodies kinematic without gravity, their colliders off, the capsule on, the main body
// dynamic; ragdolled: all the other way round.
void ExpectRagdolled(const Dummy& dummy, bool ragdolled)
{
    ASSERT_FALSE(dummy.Ability->Rigidbodies().empty());
    for (const auto& body : dummy.Ability->Rigidbodies())
    {
        EXPECT_EQ(body->IsKinematic(), !ragdolled) << body->Owner().Name();
        EXPECT_EQ(body->UseGravity(), ragdolled) << body->Owner().Name();
    }
    ASSERT_FALSE(dummy.Ability->Colliders().empty());
    for (const auto& collider : dummy.Ability->Colliders())
    {
        EXPECT_EQ(collider->Enabled(), ragdolled);
    }
    EXPECT_EQ(dummy.Body.Locomotion->CharacterCollider()->Enabled(), !ragdolled);
    EXPECT_EQ(dummy.Body.Body->IsKinematic(), ragdolled);
    EXPECT_EQ(dummy.Body.Animator->Enabled(), !ragdolled);
}

Engine::Transform& Bone(const Dummy& dummy, Engine::HumanBone bone)
{
    return *dummy.Skins->CurrentSkin()->GetTransform().FindDeep(Engine::HumanBoneName(bone));
}

TEST_F(RagdollTest, DeathCollapsesTheSkinWhereItStoodAndAPushFlingsItTheWayOfTheForce)
{
    Floor();
    struct Case
    {
        glm::vec3 Force;
        bool Moves; // along +x
    };
    const Case cases[] = {{glm::vec3(0.0f), false}, {glm::vec3(400.0f, 0.0f, 0.0f), true}};
    float x = 0.0f;
    for (const Case& c : cases)
    {
        Dummy dummy = SpawnDummy({x, 0.0f, 0.0f});
        Run(0.2f);
        CharacterSkin& skin = *dummy.Skins->CurrentSkin();
        const glm::vec3 standing = skin.GetTransform().Position();
        const glm::vec3 hips = Bone(dummy, Engine::HumanBone::Hips).Position();
        ExpectRagdolled(dummy, false);

        Die(dummy, c.Force);
        EXPECT_TRUE(dummy.Ability->IsActive());
        EXPECT_EQ(dummy.Ability->Force(), c.Force * dummy.Ability->DeathForceMultiplier());
        ExpectRagdolled(dummy, true);
        EXPECT_EQ(skin.GetTransform().Parent(), nullptr) << "detached from the character";
        EXPECT_EQ(skin.GetTransform().Position(), standing) << "keeping its world pose";

        Run(0.1f);
        const glm::vec3 moved = Bone(dummy, Engine::HumanBone::Hips).Position() - hips;
        EXPECT_LT(moved.y, -0.005f) << "falls";
        if (c.Moves)
        {
            EXPECT_GT(moved.x, 0.05f);
        }
        else
        {
            EXPECT_NEAR(moved.x, 0.0f, 0.02f) << "no push without a force";
        }
        x += 5.0f;
    }
}

int s_Starts = 0;
void CountStarts(Ability* ability, bool active)
{
    s_Starts += dynamic_cast<::Ragdoll*>(ability) && active;
}

TEST_F(RagdollTest, DeathWhileAlreadyRagdolledNeitherRestartsNorChangesTheForce)
{
    Floor();
    Dummy dummy = SpawnDummy({0.0f, 0.0f, 0.0f});
    Run(0.1f);
    const glm::vec3 push(0.0f, 50.0f, 200.0f);
    const glm::vec3 at(0.0f, 1.2f, 0.0f);
    dummy.Ability->SetParameters(push, at);
    ASSERT_TRUE(dummy.Body.Abilities->TryStartAbility(dummy.Ability));
    s_Starts = 0;
    auto counter = Kitbase::Action<Ability*, bool>::Bind(&CountStarts);
    Kitbase::EventHandler::Subscribe(*dummy.Body.Object, CharacterEvents::OnCharacterAbilityActive, counter);
    Die(dummy, glm::vec3(999.0f, 0.0f, 0.0f));
    EXPECT_EQ(s_Starts, 0);
    EXPECT_TRUE(dummy.Ability->IsActive());
    EXPECT_EQ(dummy.Ability->Force(), push);
    EXPECT_EQ(dummy.Ability->Position(), at);
    Kitbase::EventHandler::Unsubscribe(*dummy.Body.Object, CharacterEvents::OnCharacterAbilityActive, counter);
}

TEST_F(RagdollTest, AStartDelayKeepsTheDetachedSkinAnimatedUntilItRunsOutAndAStopBeforeThenCancelsIt)
{
    Floor();
    for (bool stopEarly : {false, true})
    {
        Dummy dummy = SpawnDummy({stopEarly ? 4.0f : 0.0f, 0.0f, 0.0f}, 0.0f,
                                 [](::Ragdoll& ragdoll) { ragdoll.SetStartDelay(0.5f); });
        Run(0.1f);
        Die(dummy);
        ASSERT_TRUE(dummy.Ability->IsActive());
        EXPECT_EQ(dummy.Skins->CurrentSkin()->GetTransform().Parent(), nullptr);
        ExpectRagdolled(dummy, false);
        Run(0.3f);
        ExpectRagdolled(dummy, false);
        if (stopEarly)
        {
            Revive(dummy);
            ASSERT_FALSE(dummy.Ability->IsActive());
        }
        Run(0.4f);
        ExpectRagdolled(dummy, !stopEarly);
    }
}

TEST_F(RagdollTest, ACharacterRemovedWhileItLiesRagdolledTakesItsFallenSkinAlong)
{
    Floor();
    Dummy dummy = SpawnDummy({0.0f, 0.0f, 0.0f});
    Run(0.1f);
    Die(dummy);
    Engine::Ref<Engine::SceneObject> skin(&dummy.Skins->CurrentSkin()->Owner());
    ASSERT_EQ(skin->GetTransform().Parent(), nullptr);
    Runtime().Destroy(*dummy.Body.Object);
    Run(0.1f);
    EXPECT_FALSE(skin);
}

TEST_F(RagdollTest, ASkinChangedWhileIdleIsGatheredAndStaysAnimated)
{
    Floor();
    Dummy dummy = SpawnDummy({0.0f, 0.0f, 0.0f});
    CharacterSkin& second = MakeSkin("Second");
    dummy.Skins->SetSkin(&second);
    ASSERT_FALSE(dummy.Ability->Rigidbodies().empty());
    for (const auto& body : dummy.Ability->Rigidbodies())
    {
        EXPECT_TRUE(body->GetTransform().IsChildOf(second.GetTransform()));
    }
    ExpectRagdolled(dummy, false);
    Run(0.1f);
    Die(dummy);
    ExpectRagdolled(dummy, true);
}

TEST_F(RagdollTest, ReviveStandsTheSkinBackOnTheCharacterAndTheCameraOnTheChosenPerspective)
{
    Floor();
    Controller::Camera::CameraController& rig = MakeRig();
    for (bool firstPerson : {false, true})
    {
        Dummy dummy = SpawnDummy({firstPerson ? 5.0f : 0.0f, 0.0f, 0.0f}, 0.0f,
                                 [](::Ragdoll& ragdoll) { ragdoll.SetSetCameraType(true); });
        rig.AttachCharacter(dummy.Body.Locomotion);
        // The perspective chosen with the switch button, not the view shown before the death.
        Controller::Camera::CameraController::SetIsFirstPersonSaved(firstPerson);
        rig.SetViewType<Controller::Camera::ThirdPerson>();
        if (firstPerson)
        {
            rig.SetViewType<Controller::Camera::FirstPerson>();
            rig.SetViewType<Controller::Camera::ThirdPerson>();
        }
        Run(0.1f);
        Die(dummy, glm::vec3(300.0f, 0.0f, 0.0f));
        EXPECT_NE(dynamic_cast<Controller::Camera::Ragdoll*>(rig.ViewType()), nullptr);
        Run(2.0f);

        // The character's own revive: the body comes to where the skeleton lies, then the event.
        dummy.Body.Object->GetComponent<BaseCharacter>()->OnRevive();
        EXPECT_FALSE(dummy.Ability->IsActive());
        ExpectRagdolled(dummy, false);
        Engine::Transform& skin = dummy.Skins->CurrentSkin()->GetTransform();
        EXPECT_EQ(skin.Parent(), dummy.SkinParent);
        EXPECT_LT(glm::length(skin.Position() - dummy.SkinParent->Position()), 1e-4f);
        const bool isFirst = dynamic_cast<Controller::Camera::FirstPerson*>(rig.ViewType()) != nullptr;
        EXPECT_EQ(isFirst, firstPerson);
        Run(0.5f);
        // Animated again, standing on the character.
        EXPECT_NEAR(Bone(dummy, Engine::HumanBone::Head).Position().y - dummy.Body.Position().y, 1.6f, 0.25f);
    }
}

TEST_F(RagdollTest, TheRagdollViewFollowsTheBodyNotTheCharacterLeftBehind)
{
    Floor();
    Controller::Camera::CameraController& rig = MakeRig();
    // On a pillar's edge, pushed off it: the body lands well below and away from where it stood.
    Box({0.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    Dummy dummy = SpawnDummy({0.3f, 4.0f, 0.0f}, 0.0f, [](::Ragdoll& ragdoll) { ragdoll.SetSetCameraType(true); });
    rig.AttachCharacter(dummy.Body.Locomotion);
    rig.SetViewType<Controller::Camera::ThirdPerson>();
    Run(0.1f);
    dummy.Ability->SetParameters({300.0f, 0.0f, 0.0f}, dummy.Body.Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(dummy.Body.Abilities->TryStartAbility(dummy.Ability));
    ASSERT_NE(dynamic_cast<Controller::Camera::Ragdoll*>(rig.ViewType()), nullptr);
    // The player's handler moves the rig after each frame; here the test does.
    Run(0.02f);
    rig.Move(0.0f, 0.0f, glm::vec2(0.0f));
    const glm::vec3 spineAtStart = Bone(dummy, Engine::HumanBone::Spine).Position();
    const glm::vec3 cameraAtStart = rig.GetTransform().Position();
    Run(3.0f);
    rig.Move(0.0f, 0.0f, glm::vec2(0.0f));
    const glm::vec3 fell = Bone(dummy, Engine::HumanBone::Spine).Position() - spineAtStart;
    ASSERT_LT(fell.y, -2.5f) << "fell off";
    // The camera went down and along with the body.
    const glm::vec3 followed = rig.GetTransform().Position() - cameraAtStart;
    EXPECT_LT(glm::length(followed - fell), 0.5f);
}

// How far a knee or elbow bends the wrong way: the angle by which the lower limb points past the
// upper limb's line toward the side it must not bend to (front for a knee, back for an elbow).
float WrongWayDegrees(const Engine::Transform& upper, const Engine::Transform& lower, const Engine::Transform& end,
                      const glm::vec3& forbiddenLocal)
{
    const glm::vec3 thigh = glm::normalize(lower.Position() - upper.Position());
    const glm::vec3 shin = glm::normalize(end.Position() - lower.Position());
    const glm::vec3 forbidden = upper.TransformDirection(forbiddenLocal);
    const glm::vec3 side = glm::normalize(glm::cross(thigh, forbidden));
    // The signed bend about the joint's hinge axis, positive toward the forbidden side.
    const float bend = glm::degrees(std::atan2(glm::dot(glm::cross(thigh, shin), side), glm::dot(thigh, shin)));
    return bend;
}

TEST_F(RagdollTest, KneesAndElbowsNeverBendTheWrongWayAfterAFall)
{
    Floor();
    // Falls from a ledge, pushed each way, so the limbs strike the floor from every side.
    const glm::vec3 pushes[] = {{0, 0, 600}, {0, 0, -600}, {600, 0, 0}, {-600, 0, 0}};
    float x = 0.0f;
    for (const glm::vec3& push : pushes)
    {
        Box({x, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
        Dummy dummy = SpawnDummy({x, 2.0f, 0.0f});
        Run(0.1f);
        dummy.Ability->SetParameters(push, dummy.Body.Position() + glm::vec3(0.0f, 1.4f, 0.0f));
        ASSERT_TRUE(dummy.Body.Abilities->TryStartAbility(dummy.Ability));
        // The worst wrong-way bend of any of them at any step.
        float worst = -180.0f;
        using B = Engine::HumanBone;
        struct Limb
        {
            B Upper, Lower, End;
            glm::vec3 Forbidden;
        };
        const Limb limbs[] = {{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, {0, 0, 1}},
                              {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, {0, 0, 1}},
                              {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, {0, 0, -1}},
                              {B::RightUpperArm, B::RightLowerArm, B::RightHand, {0, 0, -1}}};
        for (int i = 0; i < 150; ++i)
        {
            Runtime().RunFrame(Step);

            for (const Limb& limb : limbs)
            {
                worst = std::max(worst, WrongWayDegrees(Bone(dummy, limb.Upper), Bone(dummy, limb.Lower),
                                                        Bone(dummy, limb.End), limb.Forbidden));
            }
        }
        // Landing may strain a joint for a step or two, never fold it through; at rest it is
        // within its range (a knee or elbow straight at most a couple of degrees past its line).
        EXPECT_LT(worst, 35.0f) << push.x << " " << push.z;
        for (const Limb& limb : limbs)
        {
            EXPECT_LT(WrongWayDegrees(Bone(dummy, limb.Upper), Bone(dummy, limb.Lower), Bone(dummy, limb.End),
                                      limb.Forbidden),
                      6.0f)
                << push.x << " " << push.z << " " << Engine::HumanBoneName(limb.Lower);
        }
        x += 6.0f;
    }
}

TEST_F(RagdollTest, ABodyStandingHalfInsideAWallIsPushedOutCalmlyAndComesToRest)
{
    Floor();
    // The wall's face runs through the middle of the body, from head to feet.
    Box({1.0f, 1.5f, 0.0f}, {2.0f, 3.0f, 4.0f});
    Dummy dummy = SpawnDummy({0.0f, 0.0f, 0.0f});
    Run(0.1f);
    ASSERT_TRUE(dummy.Body.Abilities->TryStartAbility(dummy.Ability));
    float fastest = 0.0f;
    for (int i = 0; i < 600; ++i)
    {
        Runtime().RunFrame(Step);
        for (const auto& body : dummy.Ability->Rigidbodies())
        {
            fastest = std::max(fastest, glm::length(body->Velocity()));
        }
    }
    // No faster than a body toppling from standing reaches the floor.
    EXPECT_LT(fastest, 8.0f);
    for (const auto& body : dummy.Ability->Rigidbodies())
    {
        EXPECT_TRUE(body->IsSleeping()) << body->Owner().Name();
        EXPECT_LT(body->GetTransform().Position().y, 1.2f) << body->Owner().Name() << " lies down";
    }
}

} // namespace
