/*
 * Forwards the single-layer test to MathUtility::InLayerMask and builds the all-layers test on it,
 * stopping at the first layer the mask lacks.
 */
#include "kitbase/Utils/CommonExtensions.h"

#include "kitbase/Utils/MathUtility.h"

namespace Kitbase
{

bool CommonExtensions::ContainsLayer(int32_t layerMask, int32_t layer)
{
    return MathUtility::InLayerMask(layer, layerMask);
}

bool CommonExtensions::ContainsAllLayers(int32_t layerMask, std::span<const int32_t> layers)
{
    for (int32_t layer : layers)
    {
        if (!ContainsLayer(layerMask, layer))
        {
            return false;
        }
    }
    return true;
}

} // namespace Kitbase
