/*
 * Each setter replaces one whole array and ends in Changed, which raises the version and
 * recomputes the bounds. SetColour and RecalculateNormals read the current arrays, so fill in
 * positions (and indices, for normals) first.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace Engine
{

void Mesh::Changed()
{
    // Starts at 1 while a new GpuSlot holds 0, so a fresh mesh already differs from an empty slot.
    ++m_Version;
    if (m_Positions.empty())
    {
        m_BoundsMin = m_BoundsMax = glm::vec3(0.0f);
        return;
    }
    // Seeded from a real point; starting from zero would stretch the box to the origin.
    m_BoundsMin = m_BoundsMax = m_Positions.front();
    for (const glm::vec3& p : m_Positions)
    {
        m_BoundsMin = glm::min(m_BoundsMin, p);
        m_BoundsMax = glm::max(m_BoundsMax, p);
    }
}

void Mesh::SetPositions(std::vector<glm::vec3> positions)
{
    m_Positions = std::move(positions);
    Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals)
{
    m_Normals = std::move(normals);
    Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs)
{
    m_Uvs = std::move(uvs);
    Changed();
}

void Mesh::SetColours(std::vector<glm::vec4> colours)
{
    m_Colours = std::move(colours);
    Changed();
}

void Mesh::SetIndices(std::vector<uint32_t> indices)
{
    m_Indices = std::move(indices);
    Changed();
}

void Mesh::SetColour(const glm::vec4& colour)
{
    m_Colours.assign(m_Positions.size(), colour);
    Changed();
}

void Mesh::RecalculateNormals()
{
    std::vector<glm::vec3> normals(m_Positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < m_Indices.size(); i += 3)
    {
        const glm::vec3& a = m_Positions[m_Indices[i]];
        const glm::vec3& b = m_Positions[m_Indices[i + 1]];
        const glm::vec3& c = m_Positions[m_Indices[i + 2]];
        // Clockwise seen from the front in a left-handed world: this cross product points outwards.
        glm::vec3 face = glm::cross(b - a, c - a);
        // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so
        // larger faces pull the shared normal more.
        normals[m_Indices[i]] += face;
        normals[m_Indices[i + 1]] += face;
        normals[m_Indices[i + 2]] += face;
    }
    for (glm::vec3& n : normals)
    {
        float length = glm::length(n);
        // A vertex no triangle uses, or whose faces cancel out, gets straight up instead of a
        // division by zero.
        n = length > 1e-8f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    m_Normals = std::move(normals);
    Changed();
}

} // namespace Engine
