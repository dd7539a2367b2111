/*
 * Stores the points and, when drawn, turns each neighbouring pair into one camera-facing quad,
 * with the whole line submitted between a single BeginQuads and EndQuads.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Engine
{

LineRenderer::LineRenderer()
{
    SetCastShadows(false);
}

void LineRenderer::SetPositionCount(int count)
{
    // Points added by growing start at the origin; a negative count empties the list.
    m_Points.resize(count > 0 ? static_cast<size_t>(count) : 0, glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? m_Points[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

void LineRenderer::SetPosition(int index, const glm::vec3& point)
{
    if (index >= 0 && index < PositionCount())
    {
        m_Points[static_cast<size_t>(index)] = point;
    }
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& points)
{
    m_Points.assign(points.begin(), points.end());
}

void LineRenderer::Draw(DrawContext& context) const
{
    // One point makes no segment, and world(0) below needs a point to read.
    if (m_Points.size() < 2)
    {
        return;
    }
    const Transform& transform = GetTransform();
    auto world = [&](size_t i) { return m_UseWorldSpace ? m_Points[i] : transform.DrawPoint(m_Points[i]); };
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    context.BeginQuads(nullptr, SortingOrder(), world(0));
    for (size_t i = 0; i + 1 < m_Points.size(); ++i)
    {
        glm::vec3 a = world(i);
        glm::vec3 b = world(i + 1);
        // Perpendicular to both the segment and the view from its midpoint, so the quad lies flat
        // towards the camera.
        glm::vec3 side = glm::cross(b - a, context.CameraPosition() - (a + b) * 0.5f);
        float length = glm::length(side);
        // The cross product vanishes when the segment has no length or points straight at the
        // camera; camera up avoids dividing by zero.
        side = length > 1e-8f ? side / length : context.CameraUp();
        side *= m_Width * 0.5f;
        const glm::vec3 corners[4] = {a - side, b - side, b + side, a + side};
        context.AddQuad(corners, uvs, m_Colour);
    }
    context.EndQuads();
}

} // namespace Engine
