#pragma once
// Sizes its own widget to what its content prefers (a list growing with its rows, a label's
// background growing with its text), on either axis.

#include "engine/scene/Component.h"

namespace Engine
{

class RectTransform;

class UIContentSizeFitter final : public Component
{
public:
    enum class FitMode
    {
        Unconstrained,
        PreferredSize,
    };

    FitMode HorizontalFit() const { return m_Horizontal; }
    void SetHorizontalFit(FitMode fit) { m_Horizontal = fit; }
    FitMode VerticalFit() const { return m_Vertical; }
    void SetVerticalFit(FitMode fit) { m_Vertical = fit; }

    // Sets the size before the widget is laid out (the frame calls it).
    void FitSize(RectTransform& self);

private:
    FitMode m_Horizontal = FitMode::Unconstrained;
    FitMode m_Vertical = FitMode::PreferredSize;
};

} // namespace Engine
