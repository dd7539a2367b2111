#pragma once
// What a contact callback receives: the collider touched, its object, the touching points as seen
// from the receiver, the relative velocity and the impulse the solver applied this step.

#include <glm/vec3.hpp>

namespace Engine
{

class Collider;
class SceneObject;

struct ContactPoint
{
    glm::vec3 Point{0.0f};
    // Points from the other collider towards the receiver's.
    glm::vec3 Normal{0.0f};
    // Negative while the two shapes overlap.
    float Separation = 0.0f;
};

struct Contact
{
    static constexpr int MaxPoints = 4;

    // The receiver's own collider and the one it touches. Valid during the callback only.
    Collider* ThisCollider = nullptr;
    Collider* OtherCollider = nullptr;
    SceneObject* OtherObject = nullptr;
    ContactPoint Points[MaxPoints];
    int PointCount = 0;
    // Velocity of the receiver's body relative to the other's, at the first point.
    glm::vec3 RelativeVelocity{0.0f};
    // The total impulse along the normals, as a vector pushing the receiver.
    glm::vec3 Impulse{0.0f};
};

} // namespace Engine
