#pragma once
// Small levels built in code for the locomotion tests: static boxes and a character with a body,
// capsule, locomotion and a handler whose input the test sets.

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Character/MovementTypes/ThirdPerson.h"
#include "controller/Networking/NetworkCharacter.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "kitbase/Utils/LayerManager.h"

#include <functional>
#include <memory>

namespace LocomotionScene
{

// A handler whose movement input the test sets directly.
class ScriptedHandler : public CharacterLocomotionHandler
{
public:
    void SetInput(float horizontal, float forward)
    {
        SetHorizontal(horizontal);
        SetForward(forward);
    }
    void SetTargetYaw(float yaw) { SetYaw(yaw); }
};

struct Character
{
    Engine::SceneObject* Object = nullptr;
    CharacterLocomotion* Locomotion = nullptr;
    ScriptedHandler* Handler = nullptr;
    Engine::RigidBody* Body = nullptr;

    glm::vec3 Position() const { return Body->Position(); }
};

inline Engine::SceneObject& Box(const glm::vec3& position, const glm::vec3& size,
                                const glm::quat& rotation = Engine::Math::Identity)
{
    Engine::SceneObject& object = Engine::SceneObject::Create("Box");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    object.AddComponent<Engine::BoxCollider>(size);
    return object;
}

// A 40 m floor whose top is at y = 0.
inline void Floor()
{
    Box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
}

using Configure = std::function<void(CharacterLocomotion&)>;

// The character layer, a 70 kg upright body without engine gravity (the locomotion applies its
// own) and the 0.4 by 1.8 m capsule standing on the root's origin.
inline Engine::CapsuleCollider& AddCapsuleBody(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::CharacterLayer);
    Engine::RigidBody& body = root.AddComponent<Engine::RigidBody>();
    body.SetMass(70.0f);
    body.SetFreezeRotation(true);
    body.SetUseGravity(false);
    Engine::CapsuleCollider& capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    capsule.SetCentre({0.0f, 0.9f, 0.0f});
    return capsule;
}

// Spec defaults unless configure changes them; FirstPerson first unless thirdPersonFirst.
inline Character Spawn(const glm::vec3& position, const Configure& configure = {}, bool thirdPersonFirst = false)
{
    Engine::Template character("Character", [&](Engine::SceneObject& root) {
        root.AddComponent<NetworkCharacter>();
        Engine::CapsuleCollider& capsule = AddCapsuleBody(root);
        CharacterLocomotion& locomotion = root.AddComponent<CharacterLocomotion>();
        using namespace Controller::Character::MovementTypes;
        if (thirdPersonFirst)
        {
            locomotion.AddMovementType(std::make_unique<ThirdPerson>());
            locomotion.AddMovementType(std::make_unique<FirstPerson>());
        }
        else
        {
            locomotion.AddMovementType(std::make_unique<FirstPerson>());
            locomotion.AddMovementType(std::make_unique<ThirdPerson>());
        }
        locomotion.SetCharacterCollider(&capsule);
        if (configure)
        {
            configure(locomotion);
        }
        root.AddComponent<ScriptedHandler>();
    });
    Engine::SceneObject& object = character.Instantiate(position, Engine::Math::Identity);
    Character result;
    result.Object = &object;
    result.Locomotion = object.GetComponent<CharacterLocomotion>();
    result.Handler = object.GetComponent<ScriptedHandler>();
    result.Body = object.GetComponent<Engine::RigidBody>();
    return result;
}

// The game's run: about 5 m/s on the ground and in the air.
inline void GameMotor(CharacterLocomotion& locomotion)
{
    locomotion.SetMotorAcceleration({1.35f, 0.0f, 1.35f});
    locomotion.SetMotorAirborneAcceleration({1.5f, 0.0f, 1.5f});
}

// One physics step per frame.
inline void Steps(Engine::Runtime& runtime, int count)
{
    for (int i = 0; i < count; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
}

class Fixture
{
public:
    Fixture() { Kitbase::KitbaseDomain::Reset(); }
    ~Fixture()
    {
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
    }
    Engine::Runtime& Runtime() { return *m_Runtime; }

private:
    std::unique_ptr<Engine::Runtime> m_Runtime = std::make_unique<Engine::Runtime>();
};

} // namespace LocomotionScene
