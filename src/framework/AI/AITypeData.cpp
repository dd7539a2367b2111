/*
 * Builds a behaviour list entry, moving the name into place.
 */
#include "framework/AI/AITypeData.h"

#include "framework/AI/BaseAI.h"

namespace Framework::AI
{

AITypeData::AITypeData(std::string name, BaseAI* ai, float weight) : m_Name(std::move(name)), m_AI(ai), m_Weight(weight)
{
}

} // namespace Framework::AI
