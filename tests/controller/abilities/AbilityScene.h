#pragma once
// Small levels built in code for the ability tests: static boxes and a character with the game's
// body, animator (the shipped controller), monitor, locomotion, a handler whose input the test sets,
// and an ability list the test fills (or the game's list from CharacterAbilitiesSetup).

#include "app/ContentTypes.h"
#include "controller/locomotion/LocomotionScene.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/Identifiers/CapsuleColliderPositioner.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Networking/NetworkCharacter.h"
#include "controller/Networking/NetworkPhysicsObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "game/Templates/CharacterAbilitiesSetup.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "kitbase/Utils/LayerManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace AbilityScene
{

// The boxes, the scripted handler and the stepping of the locomotion scenes.
using LocomotionScene::Box;
using LocomotionScene::Floor;
using LocomotionScene::ScriptedHandler;
using LocomotionScene::Steps;

struct Character
{
    Engine::SceneObject* Object = nullptr;
    CharacterLocomotion* Locomotion = nullptr;
    CharacterAbilities* Abilities = nullptr;
    ScriptedHandler* Handler = nullptr;
    Engine::RigidBody* Body = nullptr;
    Engine::Animator* Animator = nullptr;
    AnimatorMonitor* Monitor = nullptr;

    glm::vec3 Position() const { return Body->Position(); }
    template <class T> T* Get() const { return Abilities->GetAbility<T>(); }
};

// Fills the ability list; runs while the template builds, before anything is created.
using AddAbilities = std::function<void(Engine::SceneObject& root, CharacterAbilities& abilities)>;

// The game's motor and gravity (about 5 m/s on the ground).
inline void GameLocomotion(CharacterLocomotion& locomotion)
{
    locomotion.AddMovementType(std::make_unique<Controller::Character::MovementTypes::FirstPerson>());
    LocomotionScene::GameMotor(locomotion);
    locomotion.SetGravityAcceleration(0.021f);
    locomotion.SetStickness(0.12f);
}

inline void AddBody(Engine::SceneObject& root)
{
    root.AddComponent<BaseCharacter>();
    root.AddComponent<NetworkCharacter>();
    root.AddComponent<NetworkPhysicsObject>();
    Engine::CapsuleCollider& capsule = LocomotionScene::AddCapsuleBody(root);
    root.AddComponent<CapsuleColliderPositioner>();
    Engine::HumanoidRig::Build(root.GetTransform());
    Engine::Animator& animator = root.AddComponent<Engine::Animator>();
    animator.SetAvatar(&Engine::Avatar::Humanoid());
    animator.SetController(Engine::Runtime::Current().GetResources().Load<Engine::AnimatorController>(
        "animation/CharacterController"));
    root.AddComponent<AnimatorMonitor>();
    CharacterLocomotion& locomotion = root.AddComponent<CharacterLocomotion>();
    GameLocomotion(locomotion);
    locomotion.SetCharacterCollider(&capsule);
    locomotion.SetCollidersRoot(&root.GetTransform());
    root.AddComponent<ScriptedHandler>();
}

// add fills a fresh list; without it the character gets the game's list and footsteps.
inline Character Spawn(const glm::vec3& position, float yaw = 0.0f, const AddAbilities& add = {})
{
    Engine::Template character("Character",
                               [&](Engine::SceneObject& root)
                               {
                                   AddBody(root);
                                   if (add)
                                   {
                                       add(root, root.AddComponent<CharacterAbilities>());
                                   }
                                   else
                                   {
                                       CharacterAbilitiesSetup::Build(root, false);
                                   }
                               });
    Engine::SceneObject& object = character.Instantiate(position, Engine::Math::Euler(0.0f, yaw, 0.0f));
    Character result;
    result.Object = &object;
    result.Locomotion = object.GetComponent<CharacterLocomotion>();
    result.Abilities = object.GetComponent<CharacterAbilities>();
    result.Handler = object.GetComponent<ScriptedHandler>();
    result.Body = object.GetComponent<Engine::RigidBody>();
    result.Animator = object.GetComponent<Engine::Animator>();
    result.Monitor = object.GetComponent<AnimatorMonitor>();
    return result;
}

template <class Done> bool StepUntil(Engine::Runtime& runtime, Done done, int maxSteps = 500)
{
    for (int i = 0; i < maxSteps && !done(); ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    return done();
}

// A runtime with the shipped content, and the class-wide state reset around it.
class Fixture : public ::testing::Test
{
protected:
    Fixture()
    {
        Kitbase::KitbaseDomain::Reset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        Engine::Resources& resources = m_Runtime->GetResources();
        App::ContentTypes::Register(resources);
        std::vector<std::string> errors;
        m_ContentLoaded = resources.LoadDirectory(std::string(MS_SOURCE_DIR) + "/content", errors);
        m_ContentError = errors.empty() ? "" : errors.front();
    }
    ~Fixture() override
    {
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
    }
    void SetUp() override { ASSERT_TRUE(m_ContentLoaded) << m_ContentError; }

    Engine::Runtime& Runtime() { return *m_Runtime; }

private:
    std::unique_ptr<Engine::Runtime> m_Runtime;
    bool m_ContentLoaded = false;
    std::string m_ContentError;
};

} // namespace AbilityScene
