#pragma once
// The third-person view used while the character lies as a ragdoll: it follows the spine, which
// the physics throws around, instead of the character's visual. A body sinking into a liquid (the
// lava) is watched from above its surface.

#include "controller/Camera/ThirdPerson.h"

namespace Controller::Camera
{

class Ragdoll : public ThirdPerson
{
public:
    // How far above a liquid's surface the view stays.
    static constexpr float SurfaceClearance = 0.6f;

    glm::vec3 Move() override;

protected:
    Engine::Transform* GetCharacterAnchor() override;
    void OnCharacterSkinChanged(CharacterSkin* skin) override;
};

} // namespace Controller::Camera
