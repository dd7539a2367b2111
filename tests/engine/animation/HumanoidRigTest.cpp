// The humanoid rig and bone binding: proportions, binding by avatar names, rebinding to a new
// skeleton, and the walk cycle moving the feet the way footsteps need.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

class AnimRigTest : public ::testing::Test
{
protected:
    Runtime m_Runtime;
};

TEST_F(AnimRigTest, TheRigStandsAboutOnePointEightMetresTallWithHipsAtNinetyFive)
{
    SceneObject& character = SceneObject::Create("character");
    // Moved along x only, so world heights equal rig heights, while the sides must be measured
    // from x = 5.
    character.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Transform& hips = HumanoidRig::Build(character.GetTransform());

    struct Expect
    {
        const char* Bone;
        float Y;
        float SideSign; // -1 left, +1 right, 0 centre
    };
    const Expect expectations[] = {
        {"Hips", 0.95f, 0}, {"Head", 1.57f, 0}, {"LeftFoot", 0.06f, -1}, {"RightFoot", 0.06f, 1},
        {"LeftHand", 0.88f, -1}, {"RightUpperArm", 1.42f, 1},
    };
    // Build returns the hips, the top of the new skeleton, and not the character it was given.
    EXPECT_EQ(&hips, character.GetTransform().FindDeep("Hips"));
    for (const Expect& e : expectations)
    {
        Transform* bone = character.GetTransform().FindDeep(e.Bone);
        ASSERT_NE(bone, nullptr) << e.Bone;
        EXPECT_NEAR(bone->Position().y, e.Y, 1e-4f) << e.Bone;
        const float side = bone->Position().x - 5.0f;
        // Offsets within 0.0001 of the middle count as centred, so rounding around x = 5 does not
        // put the hips or head on a side.
        EXPECT_EQ(side < -1e-4f ? -1 : side > 1e-4f ? 1 : 0, static_cast<int>(e.SideSign)) << e.Bone;
    }
    // The exact path and the deep search by name must meet at the same transform, which fixes the
    // parent chain from hips to foot.
    EXPECT_EQ(character.GetTransform().Find("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot"),
              character.GetTransform().FindDeep("LeftFoot"));
}

TEST_F(AnimRigTest, AnAvatarBindsBonesByNameAndMissingBonesReadAsNone)
{
    SceneObject& character = SceneObject::Create("character");
    HumanoidRig::Build(character.GetTransform());
    Animator& animator = character.AddComponent<Animator>();
    // A skeleton below the object is not enough. Until an avatar is set, no bone is bound and
    // lookups give null.
    EXPECT_FALSE(animator.IsHuman());
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::Head), nullptr);

    animator.SetAvatar(&Avatar::Humanoid());
    EXPECT_TRUE(animator.IsHuman());
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::LeftFoot), character.GetTransform().FindDeep("LeftFoot"));

    Avatar footless;
    footless.SetBoneName(HumanBone::LeftFoot, "");
    // Setting an avatar binds again from scratch. One missing foot is enough to make IsHuman
    // false, yet the bones that were found can still be looked up.
    animator.SetAvatar(&footless);
    EXPECT_FALSE(animator.IsHuman());
    EXPECT_EQ(animator.GetBoneTransform(HumanBone::LeftFoot), nullptr);
    EXPECT_NE(animator.GetBoneTransform(HumanBone::RightFoot), nullptr);

    Avatar renamed;
    renamed.SetBoneName(HumanBone::Hips, "Pelvis");
    animator.SetAvatar(&renamed);
    EXPECT_FALSE(animator.IsHuman()); // named, but no such transform below
}

TEST_F(AnimRigTest, RebindFindsTheNewSkinPlacedFirstUnderTheSkinParent)
{
    SceneObject& character = SceneObject::Create("character");
    SceneObject& skinParent = SceneObject::Create("Skins", character.GetTransform());
    // Both skins get a full skeleton with the same bone names, so a name alone cannot tell them
    // apart and the order of the siblings decides.
    SceneObject& oldSkin = SceneObject::Create("OldSkin", skinParent.GetTransform());
    HumanoidRig::Build(oldSkin.GetTransform());
    Animator& animator = character.AddComponent<Animator>();
    animator.SetAvatar(&Avatar::Humanoid());
    EXPECT_TRUE(animator.GetBoneTransform(HumanBone::Head)->IsChildOf(oldSkin.GetTransform()));

    SceneObject& newSkin = SceneObject::Create("NewSkin", skinParent.GetTransform());
    HumanoidRig::Build(newSkin.GetTransform());
    // The new skin was created last and so stands after the old one. It has to move to the front
    // before Rebind, because the search takes the first match.
    newSkin.GetTransform().SetAsFirstSibling();
    animator.Rebind();
    EXPECT_TRUE(animator.GetBoneTransform(HumanBone::Head)->IsChildOf(newSkin.GetTransform()));
    EXPECT_TRUE(animator.GetBoneTransform(HumanBone::LeftFoot)->IsChildOf(newSkin.GetTransform()));
}

TEST_F(AnimRigTest, PosesApplyOnTopOfEachBonesRestRotation)
{
    SceneObject& character = SceneObject::Create("character");
    HumanoidRig::Build(character.GetTransform());
    Transform* arm = character.GetTransform().FindDeep("RightUpperArm");
    const glm::quat rest = Math::Euler(0.0f, 0.0f, 30.0f);
    // Set before the avatar is bound, because binding is when a bone's current rotation is taken
    // as its rest.
    arm->SetLocalRotation(rest);

    AnimatorController controller;
    auto clip = std::make_unique<AnimationClip>("Raise", 1.0f, true);
    // A single key at time 0 holds for the whole loop, so the expected pose is the same whichever
    // frame is checked.
    clip->AddEulerKey(HumanBone::RightUpperArm, 0.0f, {-90.0f, 0.0f, 0.0f});
    // The controller takes the clip over, and AddClip hands back the pointer the state needs. The
    // local unique_ptr is empty from here on.
    controller.AddClipState("Raise", controller.AddClip(std::move(clip)));
    Animator& animator = character.AddComponent<Animator>();
    animator.SetController(&controller);
    animator.SetAvatar(&Avatar::Humanoid());
    for (int i = 0; i < 3; ++i)
    {
        m_Runtime.RunFrame(1.0 / 60.0);
    }
    // The clip's rotation is applied inside the rest rotation, so the order of the product
    // matters: turns about x and z do not give the same result when swapped.
    EXPECT_LT(Math::Angle(arm->LocalRotation(), rest * Math::Euler(-90.0f, 0.0f, 0.0f)), 0.01f);
    // Bones the clip leaves alone sit at rest.
    EXPECT_LT(Math::Angle(character.GetTransform().FindDeep("LeftUpperArm")->LocalRotation(), Math::Identity), 0.01f);
    // Rebinding the same skeleton keeps the rest rotation rather than taking the posed one.
    animator.Rebind();
    // A frame must run to pose the arm again. Had Rebind taken the posed arm as its rest, the -90
    // degree turn would now be applied twice.
    m_Runtime.RunFrame(1.0 / 60.0);
    EXPECT_LT(Math::Angle(arm->LocalRotation(), rest * Math::Euler(-90.0f, 0.0f, 0.0f)), 0.01f);
}

TEST_F(AnimRigTest, TheWalkCycleLiftsAndLowersEachFootInTurn)
{
    SceneObject& character = SceneObject::Create("character");
    HumanoidRig::Build(character.GetTransform());
    AnimatorController controller;
    controller.AddClipState("Walk", BuiltinClips::Find("Walk"));
    Animator& animator = character.AddComponent<Animator>();
    animator.SetController(&controller);
    animator.SetAvatar(&Avatar::Humanoid());

    const Transform& body = character.GetTransform();
    // Starting values far outside any foot height, so the first frame replaces both.
    float lowLeft = 10.0f, highLeft = -10.0f;
    int leftDownFrames = 0;
    float lastLeft = 0.0f;
    int bothHighFrames = 0;
    for (int i = 0; i < 120; ++i) // two cycles
    {
        m_Runtime.RunFrame(1.0 / 60.0);
        // Heights are taken in the character's own space, so they measure the pose and not where
        // the character stands.
        const float left = body.InverseTransformPoint(animator.GetBoneTransform(HumanBone::LeftFoot)->Position()).y;
        const float right = body.InverseTransformPoint(animator.GetBoneTransform(HumanBone::RightFoot)->Position()).y;
        lowLeft = std::min(lowLeft, left);
        highLeft = std::max(highLeft, left);
        // The first frame is left out because lastLeft holds no real height yet.
        leftDownFrames += i > 0 && left < lastLeft ? 1 : 0;
        // The ankle rests at 0.06, so a foot above 0.12 is clearly lifted. Both being that high at
        // once would mean the character has left the ground.
        bothHighFrames += left > 0.12f && right > 0.12f ? 1 : 0;
        lastLeft = left;
    }
    EXPECT_GT(highLeft - lowLeft, 0.05f);
    // Footsteps count more than 7 downward steps in a row; a cycle gives each foot far more.
    EXPECT_GT(leftDownFrames, 30);
    EXPECT_EQ(bothHighFrames, 0); // the feet take turns
    // Each listed name must lead to a clip that can be played: one that Find does not know would
    // give null here.
    for (std::string_view name : BuiltinClips::Names())
    {
        EXPECT_GT(BuiltinClips::Find(name)->Length(), 0.0f) << name;
    }
    // An unknown name gives null, which callers can test for.
    EXPECT_EQ(BuiltinClips::Find("Dance"), nullptr);
}

} // namespace
