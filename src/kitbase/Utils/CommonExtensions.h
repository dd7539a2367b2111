#pragma once
// Layer-mask tests on plain 32-bit masks.

#include <cstdint>
#include <span>

namespace Kitbase
{

class CommonExtensions
{
public:
    // Whether the mask has bit (layer modulo 32).
    static bool ContainsLayer(int32_t layerMask, int32_t layer);
    // Whether it has the bit of every layer listed (true for none).
    static bool ContainsAllLayers(int32_t layerMask, std::span<const int32_t> layers);
};

} // namespace Kitbase
