/*
 * Places the main camera at a fixed eye point on the character and shifts it as the player looks
 * down. The eye point is taken from the head when a character is attached or its skin changes,
 * stored in the visual's frame, and turned back into a drawn position by each Move. A separate
 * first-person camera is parented to a bone on activation and after a skin change, using the local
 * pose saved by Initialize, which therefore has to run first.
 */
#include "controller/Camera/FirstPerson.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/CharacterBones.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/geometric.hpp>

#if __has_include("controller/Character/Skins/CharacterSkin.h")
#include "controller/Character/Skins/CharacterSkin.h"
#define MS_HAS_SKINS 1
#else
#define MS_HAS_SKINS 0
#endif

namespace Controller::Camera
{

void FirstPerson::AttachCharacter(CharacterLocomotion* characterLocomotion)
{
    ViewType::AttachCharacter(characterLocomotion);
    TakeOriginalAnchor(nullptr);
}

void FirstPerson::Initialize(CameraController& cameraController)
{
    ViewType::Initialize(cameraController);
    if (Engine::Camera* camera = cameraController.FirstPersonCamera())
    {
        // Saved before UpdateParent moves the camera under a bone, so that every later parenting
        // can restore the same local pose.
        m_InitialCameraLocalPosition = camera->GetTransform().LocalPosition();
        m_InitialCameraLocalRotation = camera->GetTransform().LocalRotation();
    }
}

void FirstPerson::Activate(float yaw, float pitch)
{
    ViewType::Activate(yaw, pitch);
    UpdateParent();
}

Engine::Transform* FirstPerson::GetCharacterAnchor()
{
    Engine::Transform* head = CharacterBones::Find(Locomotion(), Engine::HumanBone::Head);
    return head ? head : ViewType::GetCharacterAnchor();
}

// A new skin can bring other bones, so both the eye point and the second camera's parent are
// looked up again. The skin's own transform serves only when no anchor is found.
void FirstPerson::OnCharacterSkinChanged(CharacterSkin* skin)
{
    Engine::Transform* fallback = nullptr;
#if MS_HAS_SKINS
    fallback = skin ? &skin->GetTransform() : nullptr;
#endif
    TakeOriginalAnchor(fallback);
    UpdateParent();
}

void FirstPerson::TakeOriginalAnchor(Engine::Transform* fallback)
{
    CharacterLocomotion* locomotion = Locomotion();
    Engine::Transform* anchor = GetCharacterAnchor();
    anchor = anchor ? anchor : fallback;
    // With no character or anchor, the eye point taken earlier stays in use.
    if (!locomotion || !anchor)
    {
        return;
    }
    // Kept in the visual's frame, the frame Move puts it back into: the visual may sit anywhere on
    // the character (the templates' visual is the hips bone, not the root).
    Engine::Transform* visual = locomotion->Visual();
    // Measured once from the current pose, so later head animation does not move the eyes relative
    // to the visual.
    m_OriginalAnchorPosition = visual ? visual->InverseTransformPoint(anchor->Position())
                                      : locomotion->GetTransform().InverseTransformPoint(anchor->Position());
}

void FirstPerson::UpdateParent()
{
    CameraController* controller = Controller();
    Engine::Camera* camera = controller ? controller->FirstPersonCamera() : nullptr;
    Engine::Transform* bone = CharacterBones::Find(Locomotion(), m_FirstPersonCameraBoneParent);
    if (!camera || !bone)
    {
        return;
    }
    Engine::Transform& transform = camera->GetTransform();
    transform.SetParent(bone, false);
    transform.SetLocalPosition(m_InitialCameraLocalPosition);
    transform.SetLocalRotation(m_InitialCameraLocalRotation);
}

// Has to pick the same frame as TakeOriginalAnchor: the visual if there is one, else the
// character's own transform. Without a character the point comes back unchanged.
glm::vec3 FirstPerson::VisualPoint(const glm::vec3& local) const
{
    CharacterLocomotion* locomotion = Locomotion();
    Engine::Transform* visual = locomotion ? locomotion->Visual() : nullptr;
    if (visual)
    {
        return visual->DrawPoint(local);
    }
    return locomotion ? locomotion->GetTransform().DrawPoint(local) : local;
}

glm::vec3 FirstPerson::Move()
{
    const glm::vec3 eyes = VisualPoint(m_OriginalAnchorPosition + AnchorOffset());
    // Positive pitch looks down, so looking up gives 0 and no shift. The next line eases the ratio
    // so the shift starts and ends gently: with a limit of 72, a pitch of 18 gives t = 0.25 and
    // about 0.16 of the offset, while 36 gives exactly half.
    const float t = std::clamp(Pitch() / MaxPitchLimit(), 0.0f, 1.0f);
    const float lookDown = t * t * (3.0f - 2.0f * t);
    const glm::vec3 desired = eyes + Rig().TransformDirection(m_LookDownOffset * lookDown);

    // Probe from the bare head so the near plane never ends up inside a wall the offsets lean into.
    const glm::vec3 head = VisualPoint(m_OriginalAnchorPosition);
    const glm::vec3 direction = Engine::Math::Normalize(desired - head);
    const float distance = glm::length(desired - head);
    const Engine::Camera* camera = Controller() ? Controller()->Camera() : nullptr;
    const float nearClip = camera ? camera->NearClipPlane() : NearClipPlane();
    float hitDistance = 0.0f;
    glm::vec3 stop;
    if (CastProbe(head, direction, distance + nearClip, hitDistance, stop))
    {
        // The cast reaches one near-plane distance past the target, and the camera backs off by
        // the part that was blocked. With distance 0.2, near plane 0.1 and a hit at 0.25, it moves
        // back 0.05 and stands 0.15 from the head.
        return desired - direction * (distance + nearClip - hitDistance);
    }
    return desired;
}

} // namespace Controller::Camera
