#pragma once
// The shared body of the horizontal and vertical layouts: children one after another along an axis
// with spacing, sized to their preferred size or stretched across, spare room shared by weight.

#include "engine/ui/UILayoutGroup.h"

namespace Engine
{

class UIStackLayout : public UILayoutGroup
{
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    // Children take the group's size across the axis (width of a vertical list).
    bool ControlChildSizeAcross() const { return m_ControlAcross; }
    void SetControlChildSizeAcross(bool control) { m_ControlAcross = control; }
    // Children are sized along the axis to their preferred size (and spare room when expanding).
    bool ControlChildSizeAlong() const { return m_ControlAlong; }
    void SetControlChildSizeAlong(bool control) { m_ControlAlong = control; }
    // Spare room along the axis is shared out among the children (by flexible weight, else evenly).
    bool ForceExpand() const { return m_ForceExpand; }
    void SetForceExpand(bool expand) { m_ForceExpand = expand; }

    void Arrange(RectTransform& self) override;
    glm::vec2 PreferredSize(RectTransform& self) override;

protected:
    explicit UIStackLayout(int axis) : m_Axis(axis) {}

private:
    int m_Axis; // 0 horizontal, 1 vertical
    float m_Spacing = 0.0f;
    bool m_ControlAcross = false;
    bool m_ControlAlong = false;
    bool m_ForceExpand = false;
};

} // namespace Engine
