#pragma once
// Finds a humanoid bone of a character: through its animator when that knows its avatar, else by
// the shared humanoid skeleton's bone names below the animator's object.

#include "engine/animation/HumanBone.h"

class CharacterLocomotion;

namespace Engine
{
class Animator;
class Transform;
} // namespace Engine

namespace Controller::Camera
{

class CharacterBones
{
public:
    // The bone's transform, or nullptr when the character has no animator or no such bone.
    static Engine::Transform* Find(const CharacterLocomotion* locomotion, Engine::HumanBone bone);
    static Engine::Transform* Find(Engine::Animator& animator, Engine::HumanBone bone);
};

} // namespace Controller::Camera
