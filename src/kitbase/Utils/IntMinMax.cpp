#include "kitbase/Utils/IntMinMax.h"

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

namespace Kitbase
{

int32_t IntMinMax::GetRandom() const
{
    // Drawn with both ends included, so that a top of INT32_MAX needs no "max + 1".
    return Engine::Runtime::Current().GetRandom().RangeInclusive(Min(), Max());
}

} // namespace Kitbase
