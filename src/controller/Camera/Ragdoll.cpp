#include "controller/Camera/Ragdoll.h"

#include "controller/Camera/CharacterBones.h"

namespace Controller::Camera
{

Engine::Transform* Ragdoll::GetCharacterAnchor()
{
    Engine::Transform* spine = CharacterBones::Find(Locomotion(), Engine::HumanBone::Spine);
    return spine ? spine : ThirdPerson::GetCharacterAnchor();
}

void Ragdoll::OnCharacterSkinChanged(CharacterSkin* skin)
{
    // A new skin brings a new skeleton.
    SetCharacterAnchor(GetCharacterAnchor());
}

} // namespace Controller::Camera
