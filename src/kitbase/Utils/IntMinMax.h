#pragma once
// An integer range; GetRandom is uniform with min <= n <= max, both ends included.

#include "kitbase/Utils/MinMax.h"

#include <cstdint>

namespace Kitbase
{

class IntMinMax final : public MinMax<int32_t>
{
public:
    using MinMax<int32_t>::MinMax;
    IntMinMax(const IntMinMax&) = default;
    IntMinMax& operator=(const IntMinMax&) = default;

    int32_t GetRandom() const override;
};

} // namespace Kitbase
