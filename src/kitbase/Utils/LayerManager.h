#pragma once
// The physics scene's layer numbers, and the mask of the layers that count as solid ground.

#include <cstdint>

namespace Kitbase
{

class LayerManager
{
public:
    static constexpr int32_t DefaultLayer = 0;
    static constexpr int32_t TransparentFXLayer = 1;
    static constexpr int32_t IgnoreRaycastLayer = 2;
    static constexpr int32_t WaterLayer = 4;
    static constexpr int32_t UILayer = 5;
    static constexpr int32_t OverlayLayer = 6;
    static constexpr int32_t CharacterLayer = 20;
    static constexpr int32_t PhysicsLayer = 21;
    // Every layer but IgnoreRaycast, Water and UI (-53 as a signed 32-bit pattern).
    static constexpr int32_t SolidObjectLayers =
        static_cast<int32_t>(~((1u << IgnoreRaycastLayer) | (1u << WaterLayer) | (1u << UILayer)));
};

static_assert(LayerManager::SolidObjectLayers == -53);

} // namespace Kitbase
