#pragma once
// Immediate drawing on top of the 3D view for the HUD and menus: rectangles, pictures and text in
// pixels from the bottom-left corner (y up). Calls made during a frame are drawn at its end, in
// call order, and then forgotten.

#include "engine/render/DrawList.h"
#include "engine/text/TextLayoutCache.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace Engine
{

class Font;
class Sprite;
class TextLayout;
class Texture;

class ScreenDraw
{
public:
    ScreenDraw(std::vector<QuadVertex>& vertices, std::vector<QuadBatch>& batches);

    // rect: x, y of the bottom-left corner, width, height.
    void DrawRect(const glm::vec4& rect, const glm::vec4& colour);
    // uvRect: the part of the texture (0..1, v = 0 at the top row) stretched over rect.
    void DrawImage(const glm::vec4& rect, const Texture& texture, const glm::vec4& tint = glm::vec4(1.0f),
                   const glm::vec4& uvRect = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    void DrawImage(const glm::vec4& rect, const Sprite& sprite, const glm::vec4& tint = glm::vec4(1.0f));
    // position: where the first line's baseline starts; size: font pixel size; later lines go below.
    // The text is shaped once and kept while it is drawn frame after frame.
    void DrawText(const glm::vec2& position, float size, const glm::vec4& colour, std::string_view text);
    // Width of the widest line and the height of all lines, in pixels.
    glm::vec2 MeasureText(float size, std::string_view text) const;
    // origin: the top-left corner of the laid-out block on screen (y up, so the block hangs below
    // it); tint multiplies every glyph's colour; glyphs outside clip (x, y bottom-left, width,
    // height; zero width means none) are cut to it.
    void DrawTextLayout(const TextLayout& layout, glm::vec2 origin, const glm::vec4& tint = glm::vec4(1.0f),
                        const glm::vec4& clip = glm::vec4(0.0f));

    // Any four corners (counter-clockwise from the bottom-left) with their texture coordinates
    // (v = 0 at the top row): turned and scaled widgets, nine-slice pieces, radial fills.
    void DrawQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& colour,
                  const Texture* texture);
    // Later calls draw only inside clip (pixels: x, y from the bottom left, width, height) until
    // cleared; width 0 clips nothing.
    void SetClip(const glm::ivec4& clip) { m_Clip = clip; }
    const glm::ivec4& Clip() const { return m_Clip; }

    // Headless runs keep no overlay: calls are dropped.
    void SetRecording(bool recording) { m_Recording = recording; }
    bool Recording() const { return m_Recording; }
    void Clear();

private:
    void Quad(const Texture* texture, const glm::vec4& rect, const glm::vec4& uvRect, const glm::vec4& colour);

    std::vector<QuadVertex>& m_Vertices;
    std::vector<QuadBatch>& m_Batches;
    mutable TextLayoutCache m_TextCache;
    bool m_Recording = true;
    glm::ivec4 m_Clip{0};
};

} // namespace Engine
