#pragma once
// Makes a skin's scene object from its template: the root with CharacterSkin, the humanoid bones in
// the skin's proportions, the body and overlay (arms) renderers, and the ragdoll bodies.

#include "controller/Character/Skins/SkinTemplate.h"

#include <string>

class CharacterSkin;

namespace Engine
{
class Transform;
}

class SkinBuilder
{
public:
    static constexpr const char* BodyObjectName = "Body";
    static constexpr const char* ArmsObjectName = "Arms";

    // A new root object without a parent (or under parent when given), active.
    static CharacterSkin& Build(const SkinTemplate& skin, const std::string& name, Engine::Transform* parent = nullptr);
    // The plain figure every character wears until its catalogue skin is put on.
    static const SkinTemplate& DefaultTemplate();
    // Where a bone sits relative to its parent bone in this skin's proportions.
    static glm::vec3 BoneOffset(const SkinTemplate& skin, Engine::HumanBone bone);
};
