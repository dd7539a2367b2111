#pragma once
// The view from the character's eyes. Looking down shifts the camera by the look-down offset so the
// player sees the ground in front of the feet; an optional second camera rides on a head bone.

#include "controller/Camera/ViewType.h"
#include "engine/animation/HumanBone.h"

namespace Controller::Camera
{

class FirstPerson : public ViewType
{
public:
    // Camera shift in the rig's frame, in full when looking fully down.
    const glm::vec3& LookDownOffset() const { return m_LookDownOffset; }
    void SetLookDownOffset(const glm::vec3& offset) { m_LookDownOffset = offset; }
    Engine::HumanBone FirstPersonCameraBoneParent() const { return m_FirstPersonCameraBoneParent; }
    void SetFirstPersonCameraBoneParent(Engine::HumanBone bone) { m_FirstPersonCameraBoneParent = bone; }
    // The head anchor in the frame of the character's visual, without offsets.
    const glm::vec3& OriginalAnchorPosition() const { return m_OriginalAnchorPosition; }

    // Also takes the head position, so a character that never changes skin still has eyes.
    void AttachCharacter(CharacterLocomotion* characterLocomotion) override;
    void Initialize(CameraController& cameraController) override;
    void Activate(float yaw, float pitch) override;
    glm::vec3 Move() override;

protected:
    Engine::Transform* GetCharacterAnchor() override;
    void OnCharacterSkinChanged(CharacterSkin* skin) override;

private:
    void TakeOriginalAnchor(Engine::Transform* fallback);
    void UpdateParent();
    glm::vec3 VisualPoint(const glm::vec3& local) const;

    glm::vec3 m_LookDownOffset{0.0f};
    Engine::HumanBone m_FirstPersonCameraBoneParent = Engine::HumanBone::Head;
    glm::vec3 m_OriginalAnchorPosition{0.0f};
    glm::vec3 m_InitialCameraLocalPosition{0.0f};
    glm::quat m_InitialCameraLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Controller::Camera
