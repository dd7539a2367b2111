#pragma once
// A line through a list of points (a fishing line, aim guides), drawn as a flat ribbon of constant
// width turned toward the camera. Points are in world space or in the object's local space.

#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine
{

class LineRenderer : public Renderer
{
public:
    LineRenderer();

    bool UseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    int PositionCount() const { return static_cast<int>(m_Points.size()); }
    // Keeps the storage when shrinking, so per-frame updates allocate nothing.
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& point);
    void SetPositions(const std::vector<glm::vec3>& points);
    float Width() const { return m_Width; }
    void SetWidth(float width) { m_Width = width; }
    const glm::vec4& Colour() const { return m_Colour; }
    void SetColour(const glm::vec4& colour) { m_Colour = colour; }

    void Draw(DrawContext& context) const override;

private:
    std::vector<glm::vec3> m_Points;
    bool m_UseWorldSpace = true;
    float m_Width = 0.05f;
    glm::vec4 m_Colour{1.0f};
};

} // namespace Engine
