#pragma once
// Fits the shop's model to the screen's shape: smaller on wide screens, larger on narrow ones,
// worked out when it is created and again when it starts, not later.

#include "engine/scene/Component.h"

namespace Framework::UI::Shop
{

class UISkinShopResizer : public Engine::Component
{
public:
    float m_MinScale = 0.8f;
    float m_MaxScale = 1.2f;
    // 16:9
    float m_ReferenceAspect = 1.7777778f;

    // The scale for a screen of this width over height.
    float ScaleFor(float screenAspect) const;
    void Resize();

protected:
    void OnCreate() override { Resize(); }
    void OnStart() override { Resize(); }
};

} // namespace Framework::UI::Shop
