#pragma once
// Spins a shown skin model about its own up axis while the pointer (mouse or first finger) is held
// and dragged sideways, the same way round as every other turn about the up axis in the scene.

#include "engine/scene/Component.h"

namespace Framework::UI::Shop
{

class SkinShopRotation : public Engine::Component
{
public:
    // Degrees per unit of "Mouse X" per second.
    static constexpr float m_RotationSpeed = 300.0f;
    // A pixel of pointer movement in units of "Mouse X", as the mouse's own binding counts it.
    static constexpr float PointerUnitsPerPixel = 0.1f;

protected:
    void OnUpdate() override;
};

} // namespace Framework::UI::Shop
