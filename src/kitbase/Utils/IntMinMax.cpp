#include "kitbase/Utils/IntMinMax.h"

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

namespace Kitbase
{

int32_t IntMinMax::GetRandom() const
{
    // The engine's integer range leaves out its top, so the top is moved up by one.
    return Engine::Runtime::Current().GetRandom().Range(Min(), Max() + 1);
}

} // namespace Kitbase
