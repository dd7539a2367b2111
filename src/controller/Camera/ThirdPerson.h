#pragma once
// The view from behind and above the character: the rig orbits the anchor at a fixed offset in its
// own axes and is pulled in front of any wall between the anchor and that spot.

#include "controller/Camera/ViewType.h"

namespace Controller::Camera
{

class ThirdPerson : public ViewType
{
public:
    // The camera's offset from the anchor along the rig's right, up and forward axes.
    const glm::vec3& LookOffset() const { return m_LookOffset; }
    void SetLookOffset(const glm::vec3& offset) { m_LookOffset = offset; }

    glm::vec3 Move() override;

private:
    glm::vec3 m_LookOffset{0.0f, 0.0f, -4.0f};
};

} // namespace Controller::Camera
