/*
 * Turns rectangles in a widget's local space into screen quads. Rect and Outline end in Quad,
 * which applies the current matrix, so SetMatrix has to come before the drawing it affects.
 */
#include "engine/ui/UIPainter.h"

#include "engine/render/ScreenDraw.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

// Length of the transformed x axis, so turning the widget leaves the result unchanged.
float UIPainter::Scale() const
{
    return std::sqrt(m_Matrix[0][0] * m_Matrix[0][0] + m_Matrix[0][1] * m_Matrix[0][1]);
}

void UIPainter::Rect(const glm::vec4& rect, const glm::vec4& colour, const Texture* texture, const glm::vec4& uvRect)
{
    if (rect.z <= 0.0f || rect.w <= 0.0f || colour.a <= 0.0f)
    {
        return;
    }
    const glm::vec2 corners[4] = {{rect.x, rect.y},
                                  {rect.x + rect.z, rect.y},
                                  {rect.x + rect.z, rect.y + rect.w},
                                  {rect.x, rect.y + rect.w}};
    float u0 = uvRect.x;
    float v0 = uvRect.y;
    float u1 = uvRect.x + uvRect.z;
    float v1 = uvRect.y + uvRect.w;
    // The bottom of the rectangle shows the bottom of the picture (larger v).
    const glm::vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Quad(corners, uvs, colour, texture);
}

void UIPainter::Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& colour,
                     const Texture* texture)
{
    if (colour.a <= 0.0f)
    {
        return;
    }
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i)
    {
        screen[i] = glm::vec2(m_Matrix * glm::vec4(corners[i], 0.0f, 1.0f));
    }
    m_Screen.DrawQuad(screen, uvs, colour, texture);
}

void UIPainter::Outline(const glm::vec4& rect, float thickness, const glm::vec4& colour)
{
    // Held to half the shorter side so opposite strips can't overlap: thickness 5 on a 10 x 4
    // rectangle becomes 2, and the side strips, now of height 0, are skipped by Rect.
    float t = std::min(thickness, std::min(rect.z, rect.w) * 0.5f);
    Rect(glm::vec4(rect.x, rect.y, rect.z, t), colour);
    Rect(glm::vec4(rect.x, rect.y + rect.w - t, rect.z, t), colour);
    // The sides leave out the corners, which would otherwise blend twice in a translucent colour.
    Rect(glm::vec4(rect.x, rect.y + t, t, rect.w - 2.0f * t), colour);
    Rect(glm::vec4(rect.x + rect.z - t, rect.y + t, t, rect.w - 2.0f * t), colour);
}

void UIPainter::SetClip(const glm::vec4& screenRect)
{
    if (screenRect.z < 0.0f)
    {
        m_Screen.SetClip(glm::ivec4(0));
        return;
    }
    int x0 = static_cast<int>(std::floor(screenRect.x));
    int y0 = static_cast<int>(std::floor(screenRect.y));
    int x1 = static_cast<int>(std::ceil(screenRect.x + screenRect.z));
    int y1 = static_cast<int>(std::ceil(screenRect.y + screenRect.w));
    // Rounded outwards to whole pixels: x 10.2 with width 5.5 covers 10 to 16. The minimum of 1
    // keeps an empty rectangle at the origin from becoming the all-zero value used above for no
    // clipping.
    m_Screen.SetClip(glm::ivec4(x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)));
}

} // namespace Engine
