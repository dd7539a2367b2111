#pragma once
// Overrides what a layout group or a size fitter reads as a widget's size: its preferred width and
// height (negative: not set), how much of the spare room it takes, or leaving the layout entirely.

#include "engine/scene/Component.h"

namespace Engine
{

class UILayoutElement : public Component
{
public:
    float PreferredWidth() const { return m_PreferredWidth; }
    void SetPreferredWidth(float width) { m_PreferredWidth = width; }
    float PreferredHeight() const { return m_PreferredHeight; }
    void SetPreferredHeight(float height) { m_PreferredHeight = height; }
    float FlexibleWidth() const { return m_FlexibleWidth; }
    void SetFlexibleWidth(float weight) { m_FlexibleWidth = weight; }
    float FlexibleHeight() const { return m_FlexibleHeight; }
    void SetFlexibleHeight(float weight) { m_FlexibleHeight = weight; }
    // Left where it is by its parent's layout group.
    bool IgnoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_IgnoreLayout = ignore; }

private:
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = 0.0f;
    float m_FlexibleHeight = 0.0f;
    bool m_IgnoreLayout = false;
};

} // namespace Engine
