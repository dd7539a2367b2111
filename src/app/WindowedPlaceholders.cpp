#include "app/WindowedPlaceholders.h"

#include "controller/Camera/CharacterBones.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/Identifiers/ThirdPersonObject.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/Events.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/Core/FrameworkManager.h"
#include "kitbase/Events/EventHandler.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace App
{
namespace
{

constexpr const char* PartName = "PlaceholderPart";

constexpr std::array<glm::vec4, 6> Shirts{{{0.95f, 0.55f, 0.15f, 1.0f},
                                           {0.25f, 0.55f, 0.95f, 1.0f},
                                           {0.35f, 0.8f, 0.35f, 1.0f},
                                           {0.85f, 0.3f, 0.75f, 1.0f},
                                           {0.95f, 0.85f, 0.25f, 1.0f},
                                           {0.3f, 0.85f, 0.85f, 1.0f}}};
constexpr glm::vec4 Skin{0.93f, 0.76f, 0.62f, 1.0f};

// Thickness of the limb that ends at a bone.
float LimbRadius(Engine::HumanBone bone)
{
    using Engine::HumanBone;
    switch (bone)
    {
    case HumanBone::Spine:
    case HumanBone::Chest:
        return 0.17f;
    case HumanBone::Neck:
        return 0.06f;
    case HumanBone::LeftUpperLeg:
    case HumanBone::RightUpperLeg:
        return 0.11f;
    case HumanBone::LeftLowerLeg:
    case HumanBone::RightLowerLeg:
    case HumanBone::LeftFoot:
    case HumanBone::RightFoot:
        return 0.085f;
    default:
        return 0.06f;
    }
}

void AddPart(Engine::Transform& bone, std::shared_ptr<Engine::Mesh> mesh, const glm::vec4& colour,
             const glm::vec3& localPosition, const glm::quat& localRotation, bool isPlayer)
{
    Engine::SceneObject& part = Engine::SceneObject::Create(PartName, bone);
    part.SetLayer(bone.Owner().Layer());
    part.AddComponent<Engine::MeshRenderer>(std::move(mesh), Engine::Material::Create(colour));
    part.GetTransform().SetLocalPosition(localPosition);
    part.GetTransform().SetLocalRotation(localRotation);
    if (isPlayer)
    {
        // The player's own body would fill a first-person view.
        part.AddComponent<ThirdPersonObject>();
    }
}

} // namespace

void WindowedPlaceholders::OnCreate()
{
    Kitbase::EventHandler::Subscribe(Events::OnMatchStarted,
                                     Kitbase::Action<>::Bind(this, &WindowedPlaceholders::DressMatch, "DressMatch"));
}

void WindowedPlaceholders::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted,
                                       Kitbase::Action<>::Bind(this, &WindowedPlaceholders::DressMatch, "DressMatch"));
}

void WindowedPlaceholders::DressMatch()
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    Framework::GameMatch* match = framework ? framework->CurrentMatch() : nullptr;
    if (match)
    {
        int index = 0;
        for (const Engine::Ref<BaseCharacter>& character : match->Characters())
        {
            if (BaseCharacter* found = character.Get())
            {
                DressCharacter(found->Owner(), found == PlayerCharacter::Local(), index);
            }
            ++index;
        }
    }
    DressColliders();
}

void WindowedPlaceholders::DressCharacter(Engine::SceneObject& character, bool isPlayer, int colourIndex)
{
    Engine::Animator* animator = character.GetComponent<Engine::Animator>();
    if (!animator || character.GetTransform().FindDeep(PartName))
    {
        return;
    }
    using Controller::Camera::CharacterBones;
    const glm::vec4 shirt = Shirts[static_cast<size_t>(colourIndex) % Shirts.size()];
    for (int i = 0; i < Engine::HumanBoneCount; ++i)
    {
        const auto bone = static_cast<Engine::HumanBone>(i);
        const Engine::HumanBone parentBone = Engine::HumanoidRig::ParentOf(bone);
        Engine::Transform* parent = CharacterBones::Find(*animator, parentBone);
        if (bone == Engine::HumanBone::Hips || !parent)
        {
            continue;
        }
        // A capsule from the parent bone to this one.
        const glm::vec3 offset = Engine::HumanoidRig::RestOffset(bone);
        const float length = glm::length(offset);
        const float radius = LimbRadius(bone);
        if (length < 1e-3f)
        {
            continue;
        }
        const glm::quat along = Engine::Math::FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), offset / length);
        const bool bare = bone == Engine::HumanBone::Neck || bone == Engine::HumanBone::LeftHand ||
                          bone == Engine::HumanBone::RightHand;
        AddPart(*parent, Engine::PrimitiveMesh::Capsule(radius, length + 2.0f * radius, 12), bare ? Skin : shirt,
                offset * 0.5f, along, isPlayer);
    }
    if (Engine::Transform* head = CharacterBones::Find(*animator, Engine::HumanBone::Head))
    {
        AddPart(*head, Engine::PrimitiveMesh::Sphere(0.13f, 16, 12), Skin, {0.0f, 0.1f, 0.0f},
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), isPlayer);
    }
}

void WindowedPlaceholders::DressColliders()
{
    std::vector<Engine::BoxCollider*> boxes;
    Engine::Runtime::Current().FindObjectsOfType(boxes);
    for (Engine::BoxCollider* box : boxes)
    {
        Engine::SceneObject& object = box->Owner();
        // The look-up in children starts with the object itself.
        if (box->IsTrigger() || box->AttachedRigidBody() ||
            object.GetComponentInChildren<Engine::Renderer>(true))
        {
            continue;
        }
        Engine::SceneObject& look = Engine::SceneObject::Create(PartName, object.GetTransform());
        look.SetLayer(object.Layer());
        auto& renderer = look.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box(box->Size()),
                                                                 Engine::Material::Create({0.55f, 0.52f, 0.48f, 1.0f}));
        renderer.GetMaterial().SetMainTexture(
            Engine::Texture::Checker(64, 8, {0.6f, 0.57f, 0.52f, 1.0f}, {0.5f, 0.47f, 0.43f, 1.0f}));
        renderer.GetMaterial().SetTextureScale({box->Size().x / 4.0f, box->Size().z / 4.0f});
        look.GetTransform().SetLocalPosition(box->Centre());
    }
}

} // namespace App
