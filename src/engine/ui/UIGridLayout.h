#pragma once
// Lays its children out in a grid of equal cells (shop items, stickers), row by row from the top
// left, as many columns as fit (or a fixed count).

#include "engine/ui/UILayoutGroup.h"

namespace Engine
{

class UIGridLayout final : public UILayoutGroup
{
public:
    const glm::vec2& CellSize() const { return m_CellSize; }
    void SetCellSize(const glm::vec2& size) { m_CellSize = size; }
    const glm::vec2& Spacing() const { return m_Spacing; }
    void SetSpacing(const glm::vec2& spacing) { m_Spacing = spacing; }
    // 0: as many columns as the width holds.
    int FixedColumnCount() const { return m_FixedColumns; }
    void SetFixedColumnCount(int columns) { m_FixedColumns = columns; }
    // Columns used for the owner's current width.
    int ColumnCount(RectTransform& self) const;

    void Arrange(RectTransform& self) override;
    glm::vec2 PreferredSize(RectTransform& self) override;

private:
    glm::vec2 m_CellSize{100.0f};
    glm::vec2 m_Spacing{0.0f};
    int m_FixedColumns = 0;
};

} // namespace Engine
