#pragma once
// What a widget draws with: rectangles in its own rectangle space, mapped to screen pixels by the
// widget's transform (so a shaken or scaled widget draws turned or scaled) and clipped by the
// scroll views around it. It writes into the screen overlay (or a test's own buffers).

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine
{

class ScreenDraw;
class Texture;

class UIPainter
{
public:
    explicit UIPainter(ScreenDraw& screen) : m_Screen(screen) {}

    void SetMatrix(const glm::mat4& localToScreen) { m_Matrix = localToScreen; }
    const glm::mat4& Matrix() const { return m_Matrix; }
    // Screen pixels per local unit along x (for picking text sizes that stay sharp).
    float Scale() const;

    // rect in local units: x, y of the bottom-left corner, width, height. uvRect: texture part
    // (0..1, v = 0 at the top row). No texture: plain colour.
    void Rect(const glm::vec4& rect, const glm::vec4& colour, const Texture* texture = nullptr,
              const glm::vec4& uvRect = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Any four corners (counter-clockwise from the bottom-left) with their texture coordinates.
    void Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& colour,
              const Texture* texture);
    // A frame of the given thickness inside rect.
    void Outline(const glm::vec4& rect, float thickness, const glm::vec4& colour);

    // Later drawing shows only inside a screen-pixel rectangle (x, y, width, height); a negative
    // width clips nothing.
    void SetClip(const glm::vec4& screenRect);

    ScreenDraw& Screen() { return m_Screen; }

private:
    ScreenDraw& m_Screen;
    glm::mat4 m_Matrix{1.0f};
};

} // namespace Engine
