#pragma once
// What a navigation mesh is built from: world-space triangles of the walkable geometry, the named
// areas beyond the built-in ones, and the hand-placed off-mesh links.

#include "engine/navigation/NavLinkKind.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Engine
{

class SceneObject;

struct NavLinkSource
{
    glm::vec3 Start{0.0f};
    glm::vec3 End{0.0f};
    NavLinkKind Kind = NavLinkKind::Manual;
    // Area name; empty means "Jump" for jump-across and "Walkable" for drop-down links.
    std::string Area;
    bool Bidirectional = false;
};

struct NavMeshSource
{
    std::vector<glm::vec3> Vertices;
    // Three indices per triangle.
    std::vector<uint32_t> Indices;
    std::vector<NavLinkSource> Links;

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Every face of every enabled, non-trigger collider (box, sphere, capsule, mesh) under root
    // whose object's layer is in layerMask, in world space.
    void AddColliders(SceneObject& root, uint32_t layerMask);
};

} // namespace Engine
