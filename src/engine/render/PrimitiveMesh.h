#pragma once
// The built-in shapes map geometry, placeholders and effects are made of. Sizes follow the usual
// engine defaults: unit box, sphere of radius 0.5, cylinder and capsule 2 tall, plane 10 x 10.

#include "engine/render/Mesh.h"

#include <memory>

namespace Engine
{

class PrimitiveMesh
{
public:
    // Centred on the origin, size along x, y and z.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Upright along y, centred.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Upright along y, centred; height includes the two caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Flat in x-z facing up, centred; subdivisions quads along each side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    // A wedge inside the box of the given size: the floor at the bottom, the slope rising from the
    // -z edge to full height at +z, with a vertical back face there.
    static std::shared_ptr<Mesh> Ramp(const glm::vec3& size = glm::vec3(1.0f));
};

} // namespace Engine
