/*
 * Assembles the shared component stack of a player or bot on one root object. A single tuning is
 * looked up by role and handed to the physics, animation and locomotion steps, and the abilities
 * go on last. The steps pass results to each other through the scene object: locomotion fetches
 * the capsule that the physics step added and finds by name the skin parent that the animation
 * step created. The order of calls in Build is therefore part of the contract.
 */
#include "game/Templates/CharacterBody.h"

#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Character/Identifiers/CapsuleColliderPositioner.h"
#include "controller/Character/PlayerLocomotionHandler.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "controller/Input/TouchControlsInput.h"
#include "controller/Networking/NetworkCharacter.h"
#include "controller/Networking/NetworkPhysicsObject.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/Templates/CharacterAbilitiesSetup.h"
#include "game/Templates/CharacterTuning.h"
#include "kitbase/Utils/LayerManager.h"

void CharacterBody::Build(Engine::SceneObject& root, bool isPlayer)
{
    // Find returns a reference in every case, so a template without a tuning asset is still built,
    // from the built-in defaults.
    const CharacterTuning& tuning = CharacterTuning::Find(isPlayer ? CharacterTuning::PlayerPath : CharacterTuning::BotPath);
    root.SetLayer(Kitbase::LayerManager::CharacterLayer);
    root.AddComponent<NetworkCharacter>();
    root.AddComponent<NetworkPhysicsObject>();
    root.AddComponent<CharacterHealth>();
    AddPhysics(root, tuning);
    AddAnimation(root, tuning);
    AddLocomotion(root, tuning, isPlayer);
    CharacterAbilitiesSetup::Build(root, isPlayer);
}

void CharacterBody::AddPhysics(Engine::SceneObject& root, const CharacterTuning& tuning)
{
    Engine::RigidBody& body = root.AddComponent<Engine::RigidBody>();
    body.SetMass(tuning.Mass);
    // Contacts would otherwise tip the capsule over; turning is left to the locomotion.
    body.SetFreezeRotation(true);
    // The locomotion applies its own gravity and moves the body itself each step.
    body.SetUseGravity(false);
    Engine::CapsuleCollider& capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(tuning.CapsuleRadius);
    capsule.SetHeight(tuning.CapsuleHeight);
    // Half the height up puts the capsule's bottom at the root's origin: at 1.8 high the centre is
    // at 0.9 and the capsule spans 0 to 1.8. The root's position is thus the character's feet.
    capsule.SetCentre({0.0f, tuning.CapsuleHeight / 2.0f, 0.0f});
    root.AddComponent<CapsuleColliderPositioner>();
}

void CharacterBody::AddAnimation(Engine::SceneObject& root, const CharacterTuning& tuning)
{
    // The skin parent is the root's first child, so the animator's search by bone name meets the
    // worn skin's bones first. A plain default skin is worn from the start: feet, head and hands
    // exist headless and before the catalogue skin is put on at spawn.
    Engine::SceneObject& skinParent = Engine::SceneObject::Create(SkinParentName, root.GetTransform());
    skinParent.GetTransform().SetAsFirstSibling();
    SkinBuilder::Build(SkinBuilder::DefaultTemplate(), DefaultSkinName, &skinParent.GetTransform());
    Engine::Animator& animator = root.AddComponent<Engine::Animator>();
    animator.SetAvatar(&Engine::Avatar::Humanoid());
    const Engine::Resources& resources = Engine::Runtime::Current().GetResources();
    // An empty path skips the load and goes straight to the fallback below, just like a path that
    // finds nothing.
    const Engine::AnimatorController* controller =
        tuning.AnimatorController.empty() ? nullptr
                                          : resources.Load<Engine::AnimatorController>(tuning.AnimatorController);
    if (!controller)
    {
        // The fallback takes whichever controller comes first under "animation/", so with several
        // there the choice depends on the order LoadAll gives.
        const std::vector<Engine::AnimatorController*> found = resources.LoadAll<Engine::AnimatorController>("animation/");
        controller = found.empty() ? nullptr : found.front();
    }
    // With no controller at all the animator is still added, just without one set.
    if (controller)
    {
        animator.SetController(controller);
    }
    root.AddComponent<AnimatorMonitor>();
    root.AddComponent<CharacterSkinHandler>().SetSkinParent(&skinParent.GetTransform());
}

void CharacterBody::AddLocomotion(Engine::SceneObject& root, const CharacterTuning& tuning, bool isPlayer)
{
    CharacterLocomotion& locomotion = root.AddComponent<CharacterLocomotion>();
    tuning.ConfigureLocomotion(locomotion);
    // This is the capsule from AddPhysics; run before that step, the lookup would have no capsule
    // to find.
    locomotion.SetCharacterCollider(root.GetComponent<Engine::CapsuleCollider>());
    locomotion.SetCollidersRoot(&root.GetTransform());
    // The skin parent carries whatever skin is worn: it is the character's visible model.
    Engine::Transform& transform = root.GetTransform();
    // Found by the name AddAnimation gave it. If there is no such child, the root itself stands in
    // as the visual.
    Engine::Transform* skinParent = transform.Find(SkinParentName);
    locomotion.SetVisual(skinParent ? skinParent : &transform);
    // The role decides the handler: one of the two is added, and touch input goes with the
    // player's only.
    if (isPlayer)
    {
        root.AddComponent<PlayerLocomotionHandler>();
        root.AddComponent<TouchControlsInput>();
    }
    else
    {
        root.AddComponent<CharacterLocomotionHandler>();
    }
}
