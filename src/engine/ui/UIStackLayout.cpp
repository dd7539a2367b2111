/*
 * Places children one after another in two passes: the first adds up sizes, spacing and weights to
 * find the spare room, the second sizes and places each child. The axis index picks x or y of each
 * vector, so one body serves both directions. Arrange and PreferredSize each refill the shared
 * m_Children before using it.
 */
#include "engine/ui/UIStackLayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine
{

void UIStackLayout::Arrange(RectTransform& self)
{
    LayoutChildren(self, m_Children);
    if (m_Children.empty())
    {
        return;
    }
    const UIPadding& padding = Padding();
    int along = m_Axis;
    int across = 1 - m_Axis;
    glm::vec2 inner = self.Size() - glm::vec2(padding.Left + padding.Right, padding.Top + padding.Bottom);
    glm::vec2 start(padding.Left, padding.Top);
    glm::vec2 align = AlignmentFraction();

    // Relies on the empty check above: size() is unsigned, so size() - 1 would wrap with no
    // children.
    float total = m_Spacing * static_cast<float>(m_Children.size() - 1);
    float weights = 0.0f;
    for (RectTransform* child : m_Children)
    {
        glm::vec2 size = m_ControlAlong ? PreferredSizeOf(*child) : child->SizeDelta();
        // Where the anchors differ along the axis, the child's actual size counts instead of its
        // SizeDelta. The second pass must make the same choice, or the placements would not add up
        // to this total.
        if (!m_ControlAlong && child->AnchorMin()[along] != child->AnchorMax()[along])
        {
            size = child->Size();
        }
        total += size[along];
        weights += FlexibleWeight(*child, along);
    }
    float spare = inner[along] - total;
    bool expand = m_ControlAlong && m_ForceExpand && spare > 0.0f;
    // When the children overflow, spare is negative; the max then starts them at the padding, not
    // before it.
    float position = start[along] + (expand ? 0.0f : std::max(spare, 0.0f) * align[along]);
    float even = expand ? spare / static_cast<float>(m_Children.size()) : 0.0f;
    for (RectTransform* child : m_Children)
    {
        glm::vec2 size = m_ControlAlong ? PreferredSizeOf(*child) : child->SizeDelta();
        if (!m_ControlAlong && child->AnchorMin()[along] != child->AnchorMax()[along])
        {
            size = child->Size();
        }
        if (!m_ControlAcross && child->AnchorMin()[across] != child->AnchorMax()[across])
        {
            size[across] = child->Size()[across];
        }
        if (expand)
        {
            // With 300 inside, children of 100 and 80 and spacing 20, spare is 100: weights 1 and
            // 3 give 125 and 155, no weights give 150 and 130.
            size[along] += weights > 0.0f ? spare * FlexibleWeight(*child, along) / weights : even;
        }
        if (m_ControlAcross)
        {
            size[across] = inner[across];
        }
        glm::vec2 place;
        place[along] = position;
        place[across] = start[across] + (inner[across] - size[across]) * align[across];
        SetChildRect(self, *child, place.x, place.y, size);
        position += size[along] + m_Spacing;
    }
}

glm::vec2 UIStackLayout::PreferredSize(RectTransform& self)
{
    LayoutChildren(self, m_Children);
    const UIPadding& padding = Padding();
    int along = m_Axis;
    int across = 1 - m_Axis;
    glm::vec2 size(0.0f);
    // Sizes add up along the axis, while across it the largest child decides.
    for (RectTransform* child : m_Children)
    {
        glm::vec2 preferred = PreferredSizeOf(*child);
        size[along] += preferred[along];
        size[across] = std::max(size[across], preferred[across]);
    }
    if (!m_Children.empty())
    {
        size[along] += m_Spacing * static_cast<float>(m_Children.size() - 1);
    }
    return size + glm::vec2(padding.Left + padding.Right, padding.Top + padding.Bottom);
}

} // namespace Engine
