#include "controller/Camera/Ragdoll.h"

#include "controller/Camera/CharacterBones.h"
#include "engine/render/LiquidVolume.h"

#include <algorithm>

namespace Controller::Camera
{

Engine::Transform* Ragdoll::GetCharacterAnchor()
{
    Engine::Transform* spine = CharacterBones::Find(Locomotion(), Engine::HumanBone::Spine);
    return spine ? spine : ThirdPerson::GetCharacterAnchor();
}

glm::vec3 Ragdoll::Move()
{
    glm::vec3 position = ThirdPerson::Move();
    // Checked a little above the spot too, so the view does not skim the surface from just above.
    const glm::vec3 probe = position - glm::vec3(0.0f, SurfaceClearance, 0.0f);
    if (const Engine::LiquidVolume* liquid = Engine::LiquidVolume::Containing(probe))
    {
        position.y = std::max(position.y, liquid->SurfaceHeight() + SurfaceClearance);
    }
    return position;
}

void Ragdoll::OnCharacterSkinChanged(CharacterSkin* skin)
{
    // A new skin brings a new skeleton.
    SetCharacterAnchor(GetCharacterAnchor());
}

} // namespace Controller::Camera
