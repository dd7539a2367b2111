// A character wears skins: the animator rebinds to each new skin's bones, the skin adapts to first
// person, and power-ups swap its material and texture and put them back.

#include "support/GameFixture.h"

#include "controller/Camera/CharacterBones.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/Templates/GameTemplates.h"
#include "kitbase/Events/EventHandler.h"

namespace
{

// Dresses characters in built skins and checks what changes hands on each swap: bones, avatar,
// layers, materials and textures. A skin comes from SkinBuilder and goes on through the
// character's CharacterSkinHandler, after which the animator, reached through AnimatorMonitor,
// must find its bones inside the new skin. Perspective changes travel as events on the character,
// while material and texture swaps are asked of the skin directly. The character helper runs one
// frame after instantiating, so the default skin is already on when a test starts.
class CharacterSkinTest : public Tests::GameFixture
{
protected:
    Engine::SceneObject& Character(const char* name = GameTemplates::BotCharacter)
    {
        const Engine::Template* body = Runtime().GetResources().Load<Engine::Template>(name);
        EXPECT_NE(body, nullptr);
        Engine::SceneObject& character = body->Instantiate({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Frame();
        return character;
    }

    // Height and head size differ from the default template, so the head bone sits measurably
    // higher and a swap can be told from no swap.
    static SkinTemplate Tall()
    {
        SkinTemplate skin = SkinBuilder::DefaultTemplate();
        skin.Height = 1.2f;
        skin.HeadSize = 1.4f;
        return skin;
    }

public:
    // Public because the tests are classes derived from this one, and C++ does not let them name a
    // protected member as &CharacterSkinTest::OnSkinChanged.
    void OnSkinChanged(CharacterSkin* skin) { m_Announced = skin; }

protected:
    // The skin passed by the latest change event; null until one arrives.
    CharacterSkin* m_Announced = nullptr;
};

TEST_F(CharacterSkinTest, ANewSkinTakesOverTheBonesAndTheAnimatorKeepsItsParameters)
{
    Engine::SceneObject& character = Character();
    auto* handler = character.GetComponent<CharacterSkinHandler>();
    auto* monitor = character.GetComponent<AnimatorMonitor>();
    auto* locomotion = character.GetComponent<CharacterLocomotion>();
    ASSERT_TRUE(handler && monitor && locomotion);
    ASSERT_NE(handler->CurrentSkin(), nullptr) << "the template wears a default skin from its first frame";
    CharacterSkin* old = handler->CurrentSkin();
    Engine::Animator* animator = monitor->Animator();
    // Values unlike an untouched animator's, set before the swap, so a rebind that reset the
    // parameters would show.
    monitor->SetForwardMovementParameter(0.7f);
    monitor->SetIsMovingParameter(true);
    Kitbase::EventHandler::Subscribe(character, CharacterEvents::OnCharacterSkinChanged,
                                     Kitbase::Action<CharacterSkin*>::Bind(this, &CharacterSkinTest::OnSkinChanged,
                                                                           "OnSkinChanged"));

    CharacterSkin& skin = SkinBuilder::Build(Tall(), "Tall");
    // Moved away on purpose: the zero local position checked below then proves that wearing the
    // skin resets its place.
    skin.GetTransform().SetPosition({5.0f, 2.0f, 1.0f});
    handler->SetSkin(&skin);
    // Read straight after SetSkin, with no frame in between, so the parameters have to survive the
    // rebind itself.
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.7f);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    // The old skin and its bones go before the lookups below, so a bone still bound to it could
    // not pass them.
    Runtime().Destroy(old->Owner());
    Frame();

    EXPECT_EQ(handler->CurrentSkin(), &skin);
    EXPECT_EQ(m_Announced, &skin);
    EXPECT_EQ(skin.Character(), character.GetComponent<BaseCharacter>());
    EXPECT_EQ(skin.GetTransform().Parent(), handler->SkinParent());
    // The new skin has to be the first child, even though the old one was under the same parent
    // when it was put on.
    EXPECT_EQ(handler->SkinParent()->GetChild(0), &skin.GetTransform());
    EXPECT_EQ(skin.GetTransform().LocalPosition(), glm::vec3(0.0f));
    for (Engine::HumanBone bone : {Engine::HumanBone::Head, Engine::HumanBone::LeftFoot, Engine::HumanBone::RightHand,
                                   Engine::HumanBone::Spine})
    {
        Engine::Transform* found = animator->GetBoneTransform(bone);
        ASSERT_NE(found, nullptr);
        // Being inside the new skin is what matters; a bone of the same name elsewhere would not
        // do.
        EXPECT_TRUE(found->IsChildOf(skin.GetTransform())) << Engine::HumanBoneName(bone);
        // The camera's lookup must arrive at the same transform as the animator, or the view would
        // follow a different bone than the one shown.
        EXPECT_EQ(Controller::Camera::CharacterBones::Find(locomotion, bone), found);
    }
    // The tall skin's head stands higher than the default's.
    EXPECT_GT(animator->GetBoneTransform(Engine::HumanBone::Head)->LocalPosition().y,
              Engine::HumanoidRig::RestOffset(Engine::HumanBone::Head).y);
    // Undoes the subscription with an action built from the same object, method and name. The
    // binding points at this test, so it should not stay behind on the character.
    Kitbase::EventHandler::Unsubscribe(character, CharacterEvents::OnCharacterSkinChanged,
                                       Kitbase::Action<CharacterSkin*>::Bind(this, &CharacterSkinTest::OnSkinChanged,
                                                                             "OnSkinChanged"));
}

TEST_F(CharacterSkinTest, ASkinsOwnAnimatorHandsOverItsAvatarAndGoes)
{
    Engine::SceneObject& character = Character();
    auto* handler = character.GetComponent<CharacterSkinHandler>();
    Engine::Animator* animator = character.GetComponent<AnimatorMonitor>()->Animator();
    const Engine::Avatar* before = animator->GetAvatar();

    // Without an animator of its own: the character keeps its avatar.
    CharacterSkin& plain = SkinBuilder::Build(Tall(), "Plain");
    handler->SetSkin(&plain);
    EXPECT_EQ(animator->GetAvatar(), before);

    // The animator holds the address of this local, as the check below shows, so it must outlive
    // the lookups that follow.
    Engine::Avatar avatar;
    CharacterSkin& rigged = SkinBuilder::Build(Tall(), "Rigged");
    // The skin gets its animator before SetSkin, because the handover happens while the skin is
    // being put on.
    rigged.Owner().AddComponent<Engine::Animator>().SetAvatar(&avatar);
    handler->SetSkin(&rigged);
    EXPECT_EQ(animator->GetAvatar(), &avatar);
    // No frame has run since SetSkin, so the skin's animator is gone at once and two animators
    // never drive the same bones.
    EXPECT_EQ(rigged.Owner().GetComponent<Engine::Animator>(), nullptr);
    // The bones come from the new skin's own transforms, even though the avatar was created empty.
    EXPECT_TRUE(animator->GetBoneTransform(Engine::HumanBone::Hips)->IsChildOf(rigged.GetTransform()));
}

TEST_F(CharacterSkinTest, FirstPersonShowsTheOverlayArmsAndHidesTheHead)
{
    Engine::SceneObject& character = Character();
    auto* handler = character.GetComponent<CharacterSkinHandler>();
    Engine::Animator* animator = character.GetComponent<AnimatorMonitor>()->Animator();
    CharacterSkin& skin = SkinBuilder::Build(Tall(), "Tall");
    // With no overlay renderers the loops below would check nothing and still pass.
    ASSERT_FALSE(skin.OverlayRenderers().empty());
    handler->SetSkin(&skin);
    // A bot's skin is left as built: the perspective belongs to the local player.
    for (const auto& overlay : skin.OverlayRenderers())
    {
        EXPECT_EQ(overlay.Get()->Layer(), CharacterSkin::OverlayLayer);
    }

    // Third person, first person and back. The overlays start on OverlayLayer, so the first entry
    // already needs a real change to layer 0, and the last shows that first person is undone.
    struct Step
    {
        bool FirstPerson;
        int Layer;
        float HeadScale;
    } steps[] = {{false, 0, 1.0f}, {true, CharacterSkin::OverlayLayer, 0.0f}, {false, 0, 1.0f}};
    for (const Step& step : steps)
    {
        // The camera rig announces the perspective on the character; the attached skin listens.
        Kitbase::EventHandler::Execute(character, CharacterEvents::OnPerspectiveChanged, step.FirstPerson);
        for (const auto& overlay : skin.OverlayRenderers())
        {
            EXPECT_EQ(overlay.Get()->Layer(), step.Layer) << step.FirstPerson;
        }
        // A scale of 0 shrinks the head to a point, which hides it without touching the mesh; 1
        // brings it back.
        EXPECT_EQ(animator->GetBoneTransform(Engine::HumanBone::Head)->LocalScale(), glm::vec3(step.HeadScale));
    }
}

TEST_F(CharacterSkinTest, MaterialAndTextureSwapsComeBackToWhatTheSkinHadAtCreation)
{
    CharacterSkin& skin = SkinBuilder::Build(SkinBuilder::DefaultTemplate(), "Skin");
    Engine::SkinnedMeshRenderer* renderer = skin.MeshRenderer();
    ASSERT_NE(renderer, nullptr);
    // Kept as shared pointers so that the later checks can compare identity and not just looks.
    const std::shared_ptr<Engine::Material> original = skin.OriginalMaterial();
    const std::shared_ptr<Engine::Texture> originalTexture = skin.OriginalTexture();
    // The renderer starts on the original material itself, not on a copy, which is what the
    // restore further down has to return to.
    ASSERT_EQ(renderer->SharedMaterial(), original);
    ASSERT_NE(originalTexture, nullptr);
    auto ice = Engine::Texture::Solid({0.6f, 0.85f, 1.0f, 1.0f});
    auto invisible = Engine::Material::Create({1.0f, 1.0f, 1.0f, 0.2f});
    invisible->SetTransparent(true);

    // Frozen: the texture changes on the renderer's own material.
    skin.SetTexture(ice);
    // The texture change goes into the material in use, so the original material carries the ice
    // from here until the thaw.
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), ice);
    // Invisible while frozen: a copy of the invisible material, still iced.
    skin.SetMaterial(invisible);
    // It has to be a copy, since the ice texture is written into it and would otherwise show on
    // everything else using the invisible material.
    EXPECT_NE(renderer->SharedMaterial(), invisible);
    EXPECT_TRUE(renderer->SharedMaterial()->Transparent());
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), ice);
    EXPECT_EQ(invisible->MainTexture(), nullptr) << "the power-up's material itself is left alone";
    // Visible again: the initial material, keeping the texture that was showing.
    skin.SetMaterial(nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), original);
    // The two effects overlap and end separately: losing invisibility must not thaw the character,
    // so the ice outlasts the material swap.
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), ice);
    // Thawed: the texture of creation.
    skin.SetTexture(nullptr);
    // Passing null restores the texture recorded at creation, not the one shown before the last
    // change.
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), originalTexture);
    EXPECT_FALSE(renderer->SharedMaterial()->Transparent());
    // The whole body changes, arms included.
    for (const auto& overlay : skin.OverlayRenderers())
    {
        // The arms share the body's material, so one swap reaches both and they cannot drift
        // apart.
        EXPECT_EQ(overlay.Get()->SharedMaterial(), renderer->SharedMaterial());
    }
}

// An object with nothing to draw has no original material to record or restore. The calls
// themselves are the test: setting and then clearing must both pass without a renderer to work on.
TEST_F(CharacterSkinTest, ASkinWithoutRenderersIgnoresMaterialAndTextureRequests)
{
    Engine::SceneObject& bare = Engine::SceneObject::Create("Bare");
    CharacterSkin& skin = bare.AddComponent<CharacterSkin>();
    skin.SetMaterial(Engine::Material::Create(glm::vec4(1.0f)));
    skin.SetTexture(Engine::Texture::Solid(glm::vec4(1.0f)));
    skin.SetMaterial(nullptr);
    skin.SetTexture(nullptr);
    EXPECT_EQ(skin.MeshRenderer(), nullptr);
    EXPECT_EQ(skin.OriginalMaterial(), nullptr);
}

} // namespace
