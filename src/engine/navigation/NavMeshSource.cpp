#include "engine/navigation/NavMeshSource.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace Engine
{

namespace
{

constexpr float Pi = 3.14159265358979f;
// Sphere and capsule caps: rings from pole to pole and segments around; coarse, as the mesh only
// needs their walkable tops.
constexpr int Rings = 6;
constexpr int Segments = 12;

glm::vec3 ToWorld(const glm::mat4& matrix, const glm::vec3& local)
{
    return glm::vec3(matrix * glm::vec4(local, 1.0f));
}

// Adds a triangle of a convex shape wound so that its face looks away from the shape's centre.
void AddOutward(NavMeshSource& source, const glm::vec3& centre, glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - centre) < 0.0f)
    {
        std::swap(b, c);
    }
    source.AddTriangle(a, b, c);
}

void AddBox(NavMeshSource& source, const BoxCollider& box, const glm::mat4& matrix)
{
    const glm::vec3 half = box.Size() * 0.5f;
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
    {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = ToWorld(matrix, box.Centre() + sign * half);
    }
    const glm::vec3 centre = ToWorld(matrix, box.Centre());
    // Each face as four corner indices around it.
    static const int Faces[6][4] = {
        {0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5},
    };
    for (const auto& face : Faces)
    {
        AddOutward(source, centre, corners[face[0]], corners[face[1]], corners[face[2]]);
        AddOutward(source, centre, corners[face[0]], corners[face[2]], corners[face[3]]);
    }
}

// A capsule of the given half length along local y (0 for a sphere), tessellated in local space and
// placed by toWorld.
void AddRoundShape(NavMeshSource& source, float radius, float halfLength, const glm::mat4& toWorld)
{
    // Rings of points from the top pole to the bottom one; the cylinder part sits between the two
    // middle rings when halfLength > 0.
    std::vector<glm::vec3> points;
    const int ringCount = Rings + 1;
    points.reserve(static_cast<size_t>(ringCount + 1) * Segments);
    for (int ring = 0; ring <= ringCount; ++ring)
    {
        // Upper hemisphere for rings 0..Rings/2, lower for the rest.
        const bool upper = ring <= Rings / 2;
        const int latitudeStep = upper ? ring : ring - 1;
        const float latitude = Pi * 0.5f - Pi * static_cast<float>(latitudeStep) / static_cast<float>(Rings);
        const float y = radius * std::sin(latitude) + (upper ? halfLength : -halfLength);
        const float ringRadius = radius * std::cos(latitude);
        for (int segment = 0; segment < Segments; ++segment)
        {
            const float angle = 2.0f * Pi * static_cast<float>(segment) / static_cast<float>(Segments);
            points.push_back(
                ToWorld(toWorld, {ringRadius * std::cos(angle), y, ringRadius * std::sin(angle)}));
        }
    }
    const glm::vec3 centre = ToWorld(toWorld, glm::vec3(0.0f));
    for (int ring = 0; ring < ringCount; ++ring)
    {
        for (int segment = 0; segment < Segments; ++segment)
        {
            const int next = (segment + 1) % Segments;
            const glm::vec3& a = points[ring * Segments + segment];
            const glm::vec3& b = points[ring * Segments + next];
            const glm::vec3& c = points[(ring + 1) * Segments + segment];
            const glm::vec3& d = points[(ring + 1) * Segments + next];
            // Degenerate triangles at the poles are dropped by Recast's rasteriser.
            AddOutward(source, centre, a, b, d);
            AddOutward(source, centre, a, d, c);
        }
    }
}

float LargestScale(const glm::mat4& matrix)
{
    return std::max({glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                     glm::length(glm::vec3(matrix[2]))});
}

void AddSphere(NavMeshSource& source, const SphereCollider& sphere, const glm::mat4& matrix)
{
    // Spheres stay round under non-uniform scale, as in physics: the largest axis scales the radius.
    const float radius = sphere.Radius() * LargestScale(matrix);
    glm::mat4 place(1.0f);
    place[3] = glm::vec4(ToWorld(matrix, sphere.Centre()), 1.0f);
    AddRoundShape(source, radius, 0.0f, place);
}

void AddCapsule(NavMeshSource& source, const CapsuleCollider& capsule, const glm::mat4& matrix)
{
    // Local frame of the capsule: its axis becomes y.
    glm::mat4 axis(1.0f);
    if (capsule.Direction() == 0)
    {
        axis[0] = glm::vec4(0.0f, -1.0f, 0.0f, 0.0f);
        axis[1] = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    }
    else if (capsule.Direction() == 2)
    {
        axis[1] = glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
        axis[2] = glm::vec4(0.0f, -1.0f, 0.0f, 0.0f);
    }
    axis[3] = glm::vec4(capsule.Centre(), 1.0f);
    const float halfLength = std::max(0.0f, capsule.Height() * 0.5f - capsule.Radius());
    AddRoundShape(source, capsule.Radius(), halfLength, matrix * axis);
}

void AddMesh(NavMeshSource& source, const MeshCollider& mesh, const glm::mat4& matrix)
{
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size())
        {
            continue;
        }
        const glm::vec3 a = ToWorld(matrix, vertices[indices[i]]);
        glm::vec3 b = ToWorld(matrix, vertices[indices[i + 1]]);
        glm::vec3 c = ToWorld(matrix, vertices[indices[i + 2]]);
        // Recast judges a triangle walkable by (b - a) x (c - a) pointing up: a floor given with the
        // other winding would be lost.
        if (glm::cross(b - a, c - a).y < 0.0f)
        {
            std::swap(b, c);
        }
        source.AddTriangle(a, b, c);
    }
}

void AddObject(NavMeshSource& source, SceneObject& object, uint32_t layerMask)
{
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    const int layer = object.Layer();
    if (layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0)
    {
        const glm::mat4 matrix = object.GetTransform().LocalToWorldMatrix();
        for (const auto& component : object.Components())
        {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (!collider || !collider->Enabled() || collider->IsTrigger())
            {
                continue;
            }
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
            {
                AddBox(source, *box, matrix);
            }
            else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider))
            {
                AddSphere(source, *sphere, matrix);
            }
            else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider))
            {
                AddCapsule(source, *capsule, matrix);
            }
            else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider))
            {
                AddMesh(source, *mesh, matrix);
            }
        }
    }
    for (Transform* child : object.GetTransform().Children())
    {
        AddObject(source, child->Owner(), layerMask);
    }
}

} // namespace

void NavMeshSource::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back(a);
    Vertices.push_back(b);
    Vertices.push_back(c);
    Indices.push_back(first);
    Indices.push_back(first + 1);
    Indices.push_back(first + 2);
}

void NavMeshSource::AddColliders(SceneObject& root, uint32_t layerMask)
{
    AddObject(*this, root, layerMask);
}

} // namespace Engine
