/*
 * Remembers the default behaviour that last handed itself over, replacing any earlier one.
 */
#include "framework/AI/FrameworkDefaultAIWrapper.h"

#include "framework/AI/DefaultAI.h"

namespace Framework::AI
{

void FrameworkDefaultAIWrapper::Initialize(DefaultAI* defaultAI)
{
    m_DefaultAI = defaultAI;
}

} // namespace Framework::AI
