#pragma once
// A float range; GetRandom is uniform with min <= x <= max, both ends included.

#include "kitbase/Utils/MinMax.h"

namespace Kitbase
{

class FloatMinMax final : public MinMax<float>
{
public:
    using MinMax<float>::MinMax;
    FloatMinMax(const FloatMinMax&) = default;
    FloatMinMax& operator=(const FloatMinMax&) = default;

    float GetRandom() const override;
};

} // namespace Kitbase
