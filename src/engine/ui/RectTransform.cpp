/*
 * Resolves anchors, pivot and size into a rectangle, and that into screen pixels. ApplyLayout has
 * to come first, as it sets m_Rect and the transform's position. UpdateScreenMatrix then folds the
 * transform into m_LocalToScreen, and the corner, box and hit queries read both results. The
 * setters only store values, so a change shows at the next layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace Engine
{

void RectTransform::SetAnchoredPosition(const glm::vec2& position)
{
    m_AnchoredPosition = position;
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& size)
{
    m_AnchorMin = anchor;
    m_AnchorMax = anchor;
    m_Pivot = anchor;
    m_AnchoredPosition = offset;
    m_SizeDelta = size;
}

void RectTransform::Stretch(const glm::vec4& margins)
{
    m_AnchorMin = glm::vec2(0.0f);
    m_AnchorMax = glm::vec2(1.0f);
    m_Pivot = glm::vec2(0.5f);
    // Margins (10, 20, 30, 40) give a size delta of (-40, -60) and an offset of (-10, -10). In a
    // parent 200 wide the width is 160 with its centre at 90, so the edges fall at 10 and 170.
    m_SizeDelta = -glm::vec2(margins.x + margins.z, margins.y + margins.w);
    m_AnchoredPosition = glm::vec2(margins.x - margins.z, margins.y - margins.w) * 0.5f;
}

void RectTransform::ApplyLayout(const glm::vec4& parentRect)
{
    Transform& transform = GetTransform();
    glm::vec3 local = transform.LocalPosition();
    // m_Written keeps the transform's initial position from counting as a move at the first
    // layout. Later, if layout wrote x = 50 and a tween set 58, the anchored position grows by 8.
    if (m_Written && local != m_WrittenPosition)
    {
        // Someone moved the transform since the last layout (a tween, game code): keep the move.
        m_AnchoredPosition += glm::vec2(local - m_WrittenPosition);
    }
    glm::vec2 parentMin(parentRect.x, parentRect.y);
    glm::vec2 parentSize(parentRect.z, parentRect.w);
    glm::vec2 size = (m_AnchorMax - m_AnchorMin) * parentSize + m_SizeDelta;
    // The pivot picks the point between the anchors: with anchors 0.25 and 0.75, pivot 0.5 and a
    // parent from -100 to 100, it is -100 + 0.5 * 200 = 0.
    glm::vec2 anchorPoint = parentMin + (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot) * parentSize;
    glm::vec2 pivotPosition = anchorPoint + m_AnchoredPosition;
    m_Rect = glm::vec4(-m_Pivot * size, size);
    glm::vec3 placed(pivotPosition, local.z);
    if (placed != local)
    {
        transform.SetLocalPosition(placed);
    }
    m_WrittenPosition = placed;
    m_Written = true;
}

void RectTransform::UpdateScreenMatrix(const glm::mat4& parentToScreen)
{
    const Transform& transform = GetTransform();
    // Scale applies first, then rotation, then the move, so the widget grows and turns around its
    // pivot, the local origin.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.LocalPosition()) *
                      glm::mat4_cast(transform.LocalRotation()) *
                      glm::scale(glm::mat4(1.0f), transform.LocalScale());
    m_LocalToScreen = parentToScreen * local;
}

void RectTransform::WorldCorners(glm::vec2 (&corners)[4]) const
{
    const glm::vec2 local[4] = {{m_Rect.x, m_Rect.y},
                                {m_Rect.x + m_Rect.z, m_Rect.y},
                                {m_Rect.x + m_Rect.z, m_Rect.y + m_Rect.w},
                                {m_Rect.x, m_Rect.y + m_Rect.w}};
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = glm::vec2(m_LocalToScreen * glm::vec4(local[i], 0.0f, 1.0f));
    }
}

glm::vec4 RectTransform::WorldRect() const
{
    glm::vec2 corners[4];
    WorldCorners(corners);
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (const glm::vec2& corner : corners)
    {
        // All four corners are needed, because on a rotated widget any of them can be the
        // outermost.
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return glm::vec4(low, high - low);
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& point) const
{
    return glm::vec2(glm::inverse(m_LocalToScreen) * glm::vec4(point, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& point) const
{
    // A widget squashed flat has no inside.
    if (std::abs(glm::determinant(glm::mat2(m_LocalToScreen))) < 1e-8f)
    {
        return false;
    }
    glm::vec2 local = ScreenToLocal(point);
    // Comparing in local space keeps the test exact for rotated and scaled widgets; points on the
    // edge count as inside.
    return local.x >= m_Rect.x && local.y >= m_Rect.y && local.x <= m_Rect.x + m_Rect.z &&
           local.y <= m_Rect.y + m_Rect.w;
}

} // namespace Engine
