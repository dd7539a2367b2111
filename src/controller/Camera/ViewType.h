#pragma once
// One way of placing and turning the camera rig around the attached character. The rig owns a list
// of them and delegates to the current one; the concrete views are FirstPerson, ThirdPerson and Ragdoll.

#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Ability;
class CharacterLocomotion;
class CharacterSkin;

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Controller::Camera
{

class CameraController;

class ViewType
{
public:
    ViewType() = default;
    virtual ~ViewType() = default;
    ViewType(const ViewType&) = delete;
    ViewType& operator=(const ViewType&) = delete;

    // The anchor offset as it is now (the crouch animation moves it).
    const glm::vec3& AnchorOffset() const { return m_CurrentAnchorOffset; }
    // Configuration, set before the rig is created.
    float NearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance) { m_NearClipPlane = distance; }
    const glm::vec3& ConfiguredAnchorOffset() const { return m_AnchorOffset; }
    void SetAnchorOffset(const glm::vec3& offset) { m_AnchorOffset = m_CurrentAnchorOffset = offset; }
    const glm::vec3& CrouchOffset() const { return m_CrouchOffset; }
    void SetCrouchOffset(const glm::vec3& offset) { m_CrouchOffset = offset; }
    float DefaultPitch() const { return m_DefaultPitch; }
    void SetDefaultPitch(float pitch) { m_DefaultPitch = pitch; }
    float MinPitchLimit() const { return m_MinPitchLimit; }
    void SetMinPitchLimit(float pitch) { m_MinPitchLimit = pitch; }
    float MaxPitchLimit() const { return m_MaxPitchLimit; }
    void SetMaxPitchLimit(float pitch) { m_MaxPitchLimit = pitch; }
    uint32_t CollisionLayerMask() const { return m_CollisionLayerMask; }
    void SetCollisionLayerMask(uint32_t mask) { m_CollisionLayerMask = mask; }
    float CollisionRadius() const { return m_CollisionRadius; }
    void SetCollisionRadius(float radius) { m_CollisionRadius = radius; }

    float Yaw() const { return m_Yaw; }
    // Degrees; positive looks down.
    float Pitch() const { return m_Pitch; }

    virtual void AttachCharacter(CharacterLocomotion* characterLocomotion);
    virtual void Initialize(CameraController& cameraController);
    virtual void Deinitialize();
    virtual void Activate(float yaw, float pitch);
    virtual void Deactivate();
    // Where the rig goes this frame (the rig's rotation has just been set by Rotate).
    virtual glm::vec3 Move();
    // Turns by the deltas (pitch clamped, yaw not wrapped) and returns the rig's new rotation.
    virtual glm::quat Rotate(float deltaYaw, float deltaPitch, const glm::vec2& lookDelta);

    glm::vec3 LookPosition() const;
    glm::vec3 LookDirection() const;

protected:
    // The transform the view follows: the character's visual unless a view knows better.
    virtual Engine::Transform* GetCharacterAnchor();
    virtual void OnCharacterSkinChanged(CharacterSkin* skin) {}
    virtual void OnCharacterAbilityActive(Ability* ability, bool isStart);
    // The anchor's drawn position plus the anchor offset turned into the visual's drawn frame.
    glm::vec3 GetAnchorPosition() const;

    CameraController* Controller() const { return m_CameraController.Get(); }
    CharacterLocomotion* Locomotion() const { return m_CharacterLocomotion.Get(); }
    Engine::Transform* CharacterAnchor() const;
    void SetCharacterAnchor(Engine::Transform* anchor);
    // The rig's transform; views place and turn it.
    Engine::Transform& Rig() const;
    // Casts the collision probe; true with the hit distance and the stop point in front of the hit.
    bool CastProbe(const glm::vec3& origin, const glm::vec3& direction, float distance, float& hitDistance,
                   glm::vec3& stopPoint) const;

private:
    void ListenToSkin(bool add);
    void ListenToAbilities(bool add);
    void AnimateAnchorOffset(const glm::vec3& target);

    glm::vec3 m_CurrentAnchorOffset{0.0f};
    float m_NearClipPlane = 0.1f;
    glm::vec3 m_AnchorOffset{0.0f};
    glm::vec3 m_CrouchOffset{0.0f};
    float m_DefaultPitch = 0.0f;
    float m_MinPitchLimit = -72.0f;
    float m_MaxPitchLimit = 72.0f;
    uint32_t m_CollisionLayerMask = 1u;
    float m_CollisionRadius = 0.05f;
    Engine::Ref<CameraController> m_CameraController;
    Engine::Ref<CharacterLocomotion> m_CharacterLocomotion;
    Engine::Ref<Engine::SceneObject> m_CharacterAnchor;
    // Instance ids of the character whose bus events the view listens to (0: none), kept as ids so
    // that a character destroyed before it let go of the rig can still be left.
    int m_SkinListenedOn = 0;
    int m_AbilitiesListenedOn = 0;
    float m_Yaw = 0.0f;
    float m_Pitch = 0.0f;
};

} // namespace Controller::Camera
