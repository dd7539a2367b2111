#pragma once
// Gives a skin's humanoid bones their ragdoll: a body, a collider and a joint to the parent body per
// bone, at rest kinematic, without gravity and with the colliders off, so the animation drives them
// until the ragdoll ability lets physics take over.

#include <glm/vec3.hpp>

namespace Engine
{
class Transform;
}

class SkinRagdollBuilder
{
public:
    // The whole ragdoll weighs about what a character does.
    static constexpr float TotalMass = 70.0f;
    // Name of the child object each bone's collider sits on.
    static constexpr const char* ColliderObjectName = "RagdollCollider";

    // Builds on the bones found below skinRoot by their humanoid names (missing bones are skipped and
    // their children join the nearest body above). Limb lengths come from the bones themselves;
    // scale thickens or thins the shapes.
    static void Build(Engine::Transform& skinRoot, float scale = 1.0f);
};
