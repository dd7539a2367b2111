#include "engine/ui/UIText.h"

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/AnchorFraction.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

#include <cmath>

namespace Engine
{

namespace
{

// How far the drawn scale may wander from the one glyphs were rasterised at before the label is
// laid out again: the menu's pulses (up to 5 %) stay inside, and glyphs stretched this little
// still look sharp.
constexpr float RasterBand = 1.125f;
// Closer than this to the drawn scale, a held-still label is already as sharp as it gets.
constexpr float RasterSlack = 1e-3f;

} // namespace

void UIText::SetText(std::string_view text)
{
    if (text != m_Text)
    {
        m_Text.assign(text);
    }
}

const UITextLayout& UIText::Layout()
{
    RectTransform* rect = Rect();
    float width = rect ? rect->Rect().z : 0.0f;
    m_Layout.Update(m_Text, m_Style, m_Style.Wrap ? width : 0.0f, RasterScale());
    return m_Layout;
}

float UIText::RasterScale()
{
    const float drawn = DrawnScale();
    // Whether the drawn scale has stayed where it was the frame before (several calls in one frame
    // compare with the frame before, not with each other).
    const int frame = Runtime::Exists() ? Time::FrameCount() : m_SeenFrame;
    if (frame != m_SeenFrame)
    {
        m_ScaleHeld = drawn == m_SeenScale;
        m_SeenFrame = frame;
        m_SeenScale = drawn;
    }
    else if (drawn != m_SeenScale)
    {
        m_ScaleHeld = false;
        m_SeenScale = drawn;
    }
    // The quads are in layout units and the painter maps them to the screen with the widget's
    // actual scale, so text laid out at a nearby raster scale still grows smoothly with its widget.
    const float ratio = m_RasterScale > 0.0f ? drawn / m_RasterScale : 0.0f;
    const bool outside = ratio > RasterBand || ratio * RasterBand < 1.0f;
    // Once the motion settles the label is rasterised at exactly what is seen, so it ends sharp.
    const bool settled = m_ScaleHeld && std::fabs(ratio - 1.0f) > RasterSlack;
    if (outside || settled)
    {
        m_RasterScale = drawn;
    }
    return m_RasterScale;
}

float UIText::DrawnScale()
{
    RectTransform* rect = Rect();
    if (!rect)
    {
        return 1.0f;
    }
    const glm::mat4& matrix = rect->LocalToScreen();
    float scale = std::sqrt(matrix[0][0] * matrix[0][0] + matrix[0][1] * matrix[0][1]);
    return scale > 1e-3f ? scale : 1.0f;
}

glm::vec2 UIText::BlockOrigin(const glm::vec4& rect)
{
    const UITextLayout& layout = Layout();
    const glm::vec2& size = layout.Size();
    // Wrapped lines are aligned inside the rectangle's width already; a single unwrapped block is
    // placed by the alignment.
    const glm::vec2 align = AnchorFraction(m_Style.Alignment);
    float x = rect.x - layout.BoxLeft() + (rect.z - layout.BoxWidth()) * align.x;
    float top = rect.y + rect.w - (rect.w - size.y) * align.y;
    return glm::vec2(x, top);
}

void UIText::Reserve(size_t characters)
{
    m_Text.reserve(characters);
    m_Layout.Reserve(characters);
    m_Measure.Reserve(characters);
}

glm::vec2 UIText::PreferredSize(float maxWidth)
{
    // Sizes do not depend on the raster scale; the same one keeps the glyph pictures shared.
    m_Measure.Update(m_Text, m_Style, m_Style.Wrap ? maxWidth : 0.0f, RasterScale());
    return m_Measure.Size();
}

void UIText::Draw(UIPainter& painter, const glm::vec4& rect)
{
    glm::vec2 origin = BlockOrigin(rect);
    glm::vec4 colour = DrawColour();
    const UITextLayout& layout = m_Layout;
    for (const UIGlyphQuad& quad : layout.Quads())
    {
        glm::vec4 placed(quad.Rect.x + origin.x, quad.Rect.y + origin.y, quad.Rect.z, quad.Rect.w);
        // Truncating drops every line that does not fit whole.
        if (m_Overflow == Overflow::Truncate && origin.y - quad.LineBottom < rect.y - 0.5f)
        {
            continue;
        }
        glm::vec4 tint =
            quad.OwnColour ? glm::vec4(glm::vec3(quad.Colour), quad.Colour.a * colour.a) : colour;
        painter.Rect(placed, tint, quad.Atlas, quad.Uv);
    }
}

} // namespace Engine
