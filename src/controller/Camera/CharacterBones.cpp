/*
 * Resolves a bone in two stages: the first overload walks from the character to its animator and
 * gives up with nullptr at the first missing link, and the second searches from that animator.
 */
#include "controller/Camera/CharacterBones.h"

#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "engine/scene/SceneObject.h"

namespace Controller::Camera
{

Engine::Transform* CharacterBones::Find(const CharacterLocomotion* locomotion, Engine::HumanBone bone)
{
    AnimatorMonitor* monitor = locomotion ? locomotion->GetComponent<AnimatorMonitor>() : nullptr;
    Engine::Animator* animator = monitor ? monitor->Animator() : nullptr;
    return animator ? Find(*animator, bone) : nullptr;
}

Engine::Transform* CharacterBones::Find(Engine::Animator& animator, Engine::HumanBone bone)
{
    // A human animator's answer is final: if it returns nullptr, the search by name is not tried.
    if (animator.IsHuman())
    {
        return animator.GetBoneTransform(bone);
    }
    // An animator without an avatar still sits on the shared skeleton the templates build.
    return animator.GetTransform().FindDeep(Engine::Avatar::Humanoid().BoneName(bone));
}

} // namespace Controller::Camera
