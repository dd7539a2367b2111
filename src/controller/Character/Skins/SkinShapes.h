#pragma once
// Appends the rounded primitive shapes skins are made of (capsules, ellipsoids, boxes, cylinders,
// cones, tori) to one bone's vertex buffer, with smooth normals and one vertex colour each.

#include "controller/Character/Skins/SkinTemplate.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Engine
{
class Mesh;
}

class SkinShapes
{
public:
    struct Buffer
    {
        std::vector<glm::vec3> Positions;
        std::vector<glm::vec3> Normals;
        std::vector<glm::vec2> Uvs;
        std::vector<glm::vec4> Colours;
        std::vector<uint32_t> Indices;

        bool Empty() const { return Indices.empty(); }
        std::shared_ptr<Engine::Mesh> ToMesh() const;
    };

    // size: the shape's extent along x, y and z (a capsule's and cylinder's axis is y; a torus lies
    // in x-z, size.y being its tube's thickness). Returns the index of the first vertex added.
    static size_t Append(Buffer& buffer, SkinTemplate::Shape shape, const glm::vec3& size, const glm::vec3& offset,
                         const glm::quat& rotation, const glm::vec4& colour);
    // A capsule from `from` to `to` of the given radius.
    static size_t AppendLimb(Buffer& buffer, const glm::vec3& from, const glm::vec3& to, float radius,
                             const glm::vec4& colour);
};
