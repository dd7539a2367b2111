#include "engine/ui/UIText.h"

#include "engine/ui/AnchorFraction.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

#include <cmath>

namespace Engine
{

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
    m_Layout.Update(m_Text, m_Style, m_Style.Wrap ? width : 0.0f, DrawnScale());
    return m_Layout;
}

float UIText::DrawnScale()
{
    RectTransform* rect = Rect();
    if (!rect)
    {
        return 1.0f;
    }
    // Rasterised at the size it is seen at on screen (the canvas's scale and any of its own).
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

glm::vec2 UIText::PreferredSize(float maxWidth)
{
    m_Measure.Update(m_Text, m_Style, m_Style.Wrap ? maxWidth : 0.0f, DrawnScale());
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
