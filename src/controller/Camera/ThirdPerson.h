#pragma once
// The view from behind and above the character: the rig orbits the anchor at a fixed offset in its
// own axes and is pulled in front of any wall between the anchor and that spot. Where that would
// bring it up against the head (an overhang, a wall at the back), the orbit first rises or swings
// aside to a clearer spot, and eases back once the way behind is clear.

#include "controller/Camera/ViewType.h"

namespace Controller::Camera
{

class ThirdPerson : public ViewType
{
public:
    // The camera's offset from the anchor along the rig's right, up and forward axes.
    const glm::vec3& LookOffset() const { return m_LookOffset; }
    void SetLookOffset(const glm::vec3& offset) { m_LookOffset = offset; }
    // Pulled in closer than this to the anchor (metres), the view looks for a clearer spot.
    float MinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance) { m_MinDistance = distance; }
    // Seconds over which the orbit eases to a clearer spot and back (0: at once).
    float AvoidanceSeconds() const { return m_AvoidanceSeconds; }
    void SetAvoidanceSeconds(float seconds) { m_AvoidanceSeconds = seconds; }

    // How far the orbit is turned away from the player's own (degrees; pitch positive rises).
    float AvoidancePitch() const { return m_AvoidancePitch; }
    float AvoidanceYaw() const { return m_AvoidanceYaw; }

    void Activate(float yaw, float pitch) override;
    // Also turns the rig by the avoidance, so the character stays in view from the clearer spot.
    glm::vec3 Move() override;

private:
    // The player's orbit turned by (pitch, yaw) degrees.
    glm::quat Orbit(float pitch, float yaw) const;
    // Where the camera stands on the orbit turned by (pitch, yaw) degrees, and how far from the
    // anchor that is once pulled in front of any wall.
    float Reach(const glm::vec3& anchor, float pitch, float yaw, glm::vec3& position) const;
    void ChooseAvoidance(const glm::vec3& anchor, float reach);

    glm::vec3 m_LookOffset{0.0f, 0.0f, -4.0f};
    float m_MinDistance = 1.5f;
    float m_AvoidanceSeconds = 0.15f;
    float m_TargetPitch = 0.0f;
    float m_TargetYaw = 0.0f;
    float m_AvoidancePitch = 0.0f;
    float m_AvoidanceYaw = 0.0f;
};

} // namespace Controller::Camera
