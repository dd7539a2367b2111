/*
 * Draws a float between the stored bounds from the current runtime's random source.
 */
#include "kitbase/Utils/FloatMinMax.h"

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

namespace Kitbase
{

float FloatMinMax::GetRandom() const
{
    return Engine::Runtime::Current().GetRandom().Range(Min(), Max());
}

} // namespace Kitbase
