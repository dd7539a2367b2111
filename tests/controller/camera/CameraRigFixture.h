/*
 * Gives each camera test a fresh world with one character and one camera rig, and the helpers to
 * drive them. SetUp makes the runtime first, then the character and the rig as objects in it. A
 * test then calls Follow to attach the character and pick a view, Frame to advance the world, and
 * Move on the rig to place the camera, whose position RigPosition reads back. Frame does not call
 * Move, so a test that wants the camera to keep following has to do so after each frame.
 */
#pragma once
// A camera rig with the three view types (values set here, not read from content) and a bare
// character to follow: a locomotion whose visual stands at the origin facing +z.

#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/Ragdoll.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Character/MovementTypes/ThirdPerson.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <gtest/gtest.h>
#include <memory>

namespace Tests
{

class CameraRigFixture : public ::testing::Test
{
protected:
    using CameraController = Controller::Camera::CameraController;

    static constexpr glm::vec3 ThirdPersonAnchor{0.0f, 1.5f, 0.0f};
    // At yaw 0 and pitch 0 this puts the camera 4 m behind the anchor, at (0, 1.5, -4).
    static constexpr glm::vec3 ThirdPersonLook{0.0f, 0.0f, -4.0f};
    static constexpr glm::vec3 FirstPersonAnchor{0.0f, 0.1f, 0.0f};
    static constexpr glm::vec3 LookDown{0.0f, 0.3f, 0.2f};
    static constexpr glm::vec3 Crouch{0.0f, -0.5f, 0.0f};
    static constexpr float DefaultPitch = 10.0f;

    void SetUp() override
    {
        // Comes before the runtime is made, so that nothing left in the domain by an earlier test
        // reaches this one.
        Kitbase::KitbaseDomain::Reset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        BuildCharacter();
        BuildRig();
    }

    void TearDown() override
    {
        // The runtime goes before the domain, so that objects torn down with it still find the
        // domain in place.
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
    }

    void BuildCharacter()
    {
        Engine::SceneObject& root = Engine::SceneObject::Create("Character");
        Engine::SceneObject& visual = Engine::SceneObject::Create("Visual", root.GetTransform());
        Engine::SceneObject& head = Engine::SceneObject::Create("Head", visual.GetTransform());
        head.GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        m_Head = &head;
        // Movement types are configuration: added before the locomotion's creation hook runs.
        root.SetActive(false);
        auto& locomotion = root.AddComponent<CharacterLocomotion>();
        locomotion.AddMovementType(std::make_unique<Controller::Character::MovementTypes::FirstPerson>());
        locomotion.AddMovementType(std::make_unique<Controller::Character::MovementTypes::ThirdPerson>());
        locomotion.SetVisual(&visual.GetTransform());
        // Only now does the creation hook run, with both movement types and the visual already
        // set.
        root.SetActive(true);
        m_Locomotion = &locomotion;
    }

    void BuildRig()
    {
        CameraController::ViewTypeList views;
        auto first = std::make_unique<Controller::Camera::FirstPerson>();
        first->SetAnchorOffset(FirstPersonAnchor);
        first->SetCrouchOffset(Crouch);
        first->SetLookDownOffset(LookDown);
        // The offsets are set before this line because the move leaves the local pointer empty.
        views.push_back(std::move(first));
        auto third = std::make_unique<Controller::Camera::ThirdPerson>();
        third->SetAnchorOffset(ThirdPersonAnchor);
        third->SetCrouchOffset(Crouch);
        third->SetDefaultPitch(DefaultPitch);
        third->SetLookOffset(ThirdPersonLook);
        views.push_back(std::move(third));
        auto ragdoll = std::make_unique<Controller::Camera::Ragdoll>();
        ragdoll->SetLookOffset(ThirdPersonLook);
        views.push_back(std::move(ragdoll));

        Engine::SceneObject& rig = Engine::SceneObject::Create("CameraRig");
        rig.AddComponent<Engine::Camera>().SetMain(true);
        m_Rig = &rig.AddComponent<CameraController>(std::move(views));
    }

    // Attaches the character facing yaw degrees and makes the view current.
    template <class View> void Follow(float yaw)
    {
        // The yaw is set before attaching, so the rig takes over a character that already faces
        // the right way.
        m_Locomotion->SetYaw(yaw);
        m_Rig->AttachCharacter(m_Locomotion);
        m_Rig->SetViewType<View>();
    }

    Engine::Transform& Visual() const { return *m_Locomotion->Visual(); }
    glm::vec3 RigPosition() const { return m_Rig->GetTransform().Position(); }
    void Frame() { m_Runtime->RunFrame(1.0 / 50.0); }

    // The raw pointers below refer to objects living in this runtime and are not to be used once
    // it is reset.
    std::unique_ptr<Engine::Runtime> m_Runtime;
    CharacterLocomotion* m_Locomotion = nullptr;
    Engine::SceneObject* m_Head = nullptr;
    CameraController* m_Rig = nullptr;
};

} // namespace Tests
