#pragma once
// The third-person view used while the character lies as a ragdoll: it follows the spine, which
// the physics throws around, instead of the character's visual.

#include "controller/Camera/ThirdPerson.h"

namespace Controller::Camera
{

class Ragdoll : public ThirdPerson
{
protected:
    Engine::Transform* GetCharacterAnchor() override;
    void OnCharacterSkinChanged(CharacterSkin* skin) override;
};

} // namespace Controller::Camera
