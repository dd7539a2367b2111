/*
 * Holds what the camera views have in common: the look angles, the followed character and its
 * anchor, the eased anchor offset, and the collision probe. Initialize supplies the controller
 * that Rig and the camera access depend on, AttachCharacter picks the anchor, and Activate sets
 * the starting angles. Rotate then updates the angles and returns the rotation, while derived
 * classes override Move to supply the position. Skin events are followed from attachment until
 * Deinitialize, ability events only while the view is active.
 */
#include "controller/Camera/ViewType.h"

#include "controller/Camera/CameraController.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/Tweens.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>

namespace Controller::Camera
{
namespace
{
constexpr float CrouchAnimationSeconds = 0.3f;
} // namespace

void ViewType::AttachCharacter(CharacterLocomotion* characterLocomotion)
{
    ListenToSkin(false);
    // Set before the anchor lookup, because GetCharacterAnchor is virtual and its versions read
    // the character through Locomotion.
    m_CharacterLocomotion = characterLocomotion;
    SetCharacterAnchor(GetCharacterAnchor());
    ListenToSkin(true);
}

void ViewType::Initialize(CameraController& cameraController)
{
    m_CameraController = &cameraController;
    // Starts at the standing offset, so the anchor position is right before any crouch has run the
    // animation.
    m_CurrentAnchorOffset = m_AnchorOffset;
}

void ViewType::Deinitialize()
{
    ListenToSkin(false);
    // A rig destroyed while a view is current must not leave the view on the character's bus.
    ListenToAbilities(false);
}

void ViewType::Activate(float yaw, float pitch)
{
    m_Yaw = yaw;
    m_Pitch = pitch;
    // The views share one camera, so each has to apply its own near plane when it takes over.
    if (CameraController* controller = Controller(); controller && controller->Camera())
    {
        controller->Camera()->SetNearClipPlane(m_NearClipPlane);
    }
    ListenToAbilities(true);
}

void ViewType::Deactivate()
{
    m_Yaw = 0.0f;
    m_Pitch = 0.0f;
    ListenToAbilities(false);
}

glm::vec3 ViewType::Move()
{
    return glm::vec3(0.0f);
}

glm::quat ViewType::Rotate(float deltaYaw, float deltaPitch, const glm::vec2& lookDelta)
{
    m_Yaw += deltaYaw + lookDelta.x;
    // Only pitch is limited; yaw accumulates without wrapping. At pitch 70 with a limit of 72, a
    // change of 5 gives 72, and the excess is dropped, so turning back responds at once.
    m_Pitch = std::clamp(m_Pitch + deltaPitch + lookDelta.y, m_MinPitchLimit, m_MaxPitchLimit);
    return Engine::Math::Euler(m_Pitch, m_Yaw, 0.0f);
}

glm::vec3 ViewType::LookPosition() const
{
    return Rig().Position();
}

glm::vec3 ViewType::LookDirection() const
{
    return Rig().Forward();
}

Engine::Transform* ViewType::GetCharacterAnchor()
{
    CharacterLocomotion* locomotion = Locomotion();
    return locomotion ? locomotion->Visual() : nullptr;
}

void ViewType::OnCharacterAbilityActive(Ability* ability, bool isStart)
{
    if (!dynamic_cast<HeightChange*>(ability))
    {
        return;
    }
    // Both targets are built from the configured offsets, not the current one, so repeated or
    // interrupted crouches do not add up. With an anchor height of 1.6 and a crouch offset of
    // -0.5, the start eases to 1.1 and the end back to 1.6.
    AnimateAnchorOffset(isStart ? m_AnchorOffset + m_CrouchOffset : m_AnchorOffset);
}

// The offset travels through a four-component colour tween with the last component held at 0. The
// callbacks capture this view, so it has to stay alive while the tween runs.
void ViewType::AnimateAnchorOffset(const glm::vec3& target)
{
    // A crouch released mid-animation starts a second tween beside the first; both write the
    // offset and the later one ends last, so the offset settles on the latest target.
    Engine::Tweens::Colour(
        Controller(), [this] { return glm::vec4(m_CurrentAnchorOffset, 0.0f); },
        [this](const glm::vec4& value) { m_CurrentAnchorOffset = glm::vec3(value); }, glm::vec4(target, 0.0f),
        CrouchAnimationSeconds);
}

glm::vec3 ViewType::GetAnchorPosition() const
{
    Engine::Transform* anchor = CharacterAnchor();
    CharacterLocomotion* locomotion = Locomotion();
    Engine::Transform* visual = locomotion ? locomotion->Visual() : nullptr;
    // Where the character is drawn, not its last physics step: the view moves as evenly as it does.
    glm::vec3 position = anchor ? anchor->DrawPosition() : glm::vec3(0.0f);
    // The offset turns with the visual, so a sideways offset stays on the same side of the
    // character. Without a visual it is applied along the world axes.
    return position + (visual ? visual->DrawRotation() * m_CurrentAnchorOffset : m_CurrentAnchorOffset);
}

Engine::Transform* ViewType::CharacterAnchor() const
{
    Engine::SceneObject* anchor = m_CharacterAnchor.Get();
    return anchor ? &anchor->GetTransform() : nullptr;
}

void ViewType::SetCharacterAnchor(Engine::Transform* anchor)
{
    m_CharacterAnchor = anchor ? &anchor->Owner() : nullptr;
}

// Dereferences the controller unchecked, so it may be used only once Initialize has supplied one.
Engine::Transform& ViewType::Rig() const
{
    return Controller()->GetTransform();
}

// Sweeps a sphere of the collision radius and ignores triggers. On a miss it returns false and
// leaves both outputs untouched, so callers must not read them then.
bool ViewType::CastProbe(const glm::vec3& origin, const glm::vec3& direction, float distance, float& hitDistance,
                         glm::vec3& stopPoint) const
{
    Engine::RaycastHit hit;
    if (!Engine::Physics::SphereCast(origin, m_CollisionRadius, direction, distance, hit, m_CollisionLayerMask,
                                     Engine::QueryTriggers::Ignore))
    {
        return false;
    }
    hitDistance = hit.Distance;
    // This is the sphere's centre at contact, not the touched point: with radius 0.05 and a wall
    // met head-on 2 away, it lies 1.95 along the ray.
    stopPoint = hit.Point + hit.Normal * m_CollisionRadius;
    return true;
}

// Drops the old subscription before adding one, so repeated calls never leave two. The stored id
// names the object subscribed on, which lets the removal work after the character has been
// replaced; 0 means not listening.
void ViewType::ListenToSkin(bool add)
{
    auto changed = Kitbase::Action<CharacterSkin*>::Bind(this, &ViewType::OnCharacterSkinChanged, "OnCharacterSkinChanged");
    if (m_SkinListenedOn != 0)
    {
        Kitbase::EventHandler::Unsubscribe(m_SkinListenedOn, CharacterEvents::OnCharacterSkinChanged, changed);
    }
    m_SkinListenedOn = 0;
    CharacterLocomotion* locomotion = Locomotion();
    if (add && locomotion)
    {
        m_SkinListenedOn = locomotion->Owner().InstanceId();
        Kitbase::EventHandler::Subscribe(locomotion->Owner(), CharacterEvents::OnCharacterSkinChanged, changed);
    }
}

// Works like ListenToSkin but keeps its own id, because Deactivate has to end this subscription
// while the skin one carries on.
void ViewType::ListenToAbilities(bool add)
{
    auto active =
        Kitbase::Action<Ability*, bool>::Bind(this, &ViewType::OnCharacterAbilityActive, "OnCharacterAbilityActive");
    if (m_AbilitiesListenedOn != 0)
    {
        Kitbase::EventHandler::Unsubscribe(m_AbilitiesListenedOn, CharacterEvents::OnCharacterAbilityActive, active);
    }
    m_AbilitiesListenedOn = 0;
    CharacterLocomotion* locomotion = Locomotion();
    if (add && locomotion)
    {
        m_AbilitiesListenedOn = locomotion->Owner().InstanceId();
        Kitbase::EventHandler::Subscribe(locomotion->Owner(), CharacterEvents::OnCharacterAbilityActive, active);
    }
}

} // namespace Controller::Camera
