#include "engine/ui/UIText.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace Engine
{

namespace
{

float VerticalFraction(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float HorizontalFraction(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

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
    m_Layout.Update(m_Text, m_Style, m_Style.Wrap ? width : 0.0f);
    return m_Layout;
}

glm::vec2 UIText::BlockOrigin(const glm::vec4& rect)
{
    const glm::vec2& size = Layout().Size();
    float x = rect.x + (rect.z - size.x) * HorizontalFraction(m_Style.Alignment);
    float top = rect.y + rect.w - (rect.w - size.y) * VerticalFraction(m_Style.Alignment);
    return glm::vec2(x, top);
}

glm::vec2 UIText::PreferredSize(float maxWidth)
{
    m_Measure.Update(m_Text, m_Style, m_Style.Wrap ? maxWidth : 0.0f);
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
        if (m_Overflow == Overflow::Truncate && placed.y < rect.y - 0.01f * m_Style.Size)
        {
            continue;
        }
        glm::vec4 tint = quad.OwnColour ? glm::vec4(glm::vec3(quad.Colour), quad.Colour.a * colour.a) : colour;
        painter.Rect(placed, tint, layout.Atlas(), quad.Uv);
    }
}

} // namespace Engine
