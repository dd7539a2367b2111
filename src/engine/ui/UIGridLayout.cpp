/*
 * Places children in equal cells, row by row, inside the owner's padding. Arrange and
 * PreferredSize both refill m_Children through LayoutChildren and share ColumnCount, so measured
 * and placed grids agree on the columns. Arrange then aligns the grid as one block and writes each
 * child's rectangle.
 */
#include "engine/ui/UIGridLayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

int UIGridLayout::ColumnCount(RectTransform& self) const
{
    if (m_FixedColumns > 0)
    {
        return m_FixedColumns;
    }
    const UIPadding& padding = Padding();
    float inner = self.Size().x - padding.Left - padding.Right;
    // n cells need only n - 1 gaps, so one gap is added to the width first: 320 inside, cells of
    // 100 and gaps of 10 give 330 / 110 = 3 columns. The lower bound keeps a zero cell and gap
    // from dividing by zero.
    int columns = static_cast<int>(std::floor((inner + m_Spacing.x) / std::max(m_CellSize.x + m_Spacing.x, 1e-3f)));
    return std::max(columns, 1);
}

void UIGridLayout::Arrange(RectTransform& self)
{
    LayoutChildren(self, m_Children);
    if (m_Children.empty())
    {
        return;
    }
    const UIPadding& padding = Padding();
    int count = static_cast<int>(m_Children.size());
    // Capped at the child count so that a single short row is aligned by its real width.
    int columns = std::min(ColumnCount(self), count);
    int rows = (count + columns - 1) / columns;
    glm::vec2 block(static_cast<float>(columns) * m_CellSize.x + static_cast<float>(columns - 1) * m_Spacing.x,
                    static_cast<float>(rows) * m_CellSize.y + static_cast<float>(rows - 1) * m_Spacing.y);
    glm::vec2 inner = self.Size() - glm::vec2(padding.Left + padding.Right, padding.Top + padding.Bottom);
    glm::vec2 align = AlignmentFraction();
    // A block larger than the inside starts at the padding and overflows right and down.
    glm::vec2 start(padding.Left + std::max(inner.x - block.x, 0.0f) * align.x,
                    padding.Top + std::max(inner.y - block.y, 0.0f) * align.y);
    for (int i = 0; i < count; ++i)
    {
        int column = i % columns;
        int row = i / columns;
        SetChildRect(self, *m_Children[static_cast<size_t>(i)],
                     start.x + static_cast<float>(column) * (m_CellSize.x + m_Spacing.x),
                     start.y + static_cast<float>(row) * (m_CellSize.y + m_Spacing.y), m_CellSize);
    }
}

glm::vec2 UIGridLayout::PreferredSize(RectTransform& self)
{
    LayoutChildren(self, m_Children);
    const UIPadding& padding = Padding();
    int count = static_cast<int>(m_Children.size());
    int columns = std::max(1, std::min(ColumnCount(self), std::max(count, 1)));
    int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    // Without fixed columns the count comes from the current width, so that width is handed back
    // unchanged and only the height is really measured.
    float width = m_FixedColumns > 0
                      ? static_cast<float>(columns) * m_CellSize.x + static_cast<float>(columns - 1) * m_Spacing.x
                      : self.Size().x - padding.Left - padding.Right;
    float height = rows == 0 ? 0.0f : static_cast<float>(rows) * m_CellSize.y + static_cast<float>(rows - 1) * m_Spacing.y;
    return glm::vec2(width + padding.Left + padding.Right, height + padding.Top + padding.Bottom);
}

} // namespace Engine
