#pragma once
// One entry of a bot's behaviour list: a behaviour on the bot and its weight in the random choice.

#include "engine/core/Ref.h"
#include "kitbase/Utils/IWeightItem.h"

#include <string>

namespace Framework::AI
{

class BaseAI;

class AITypeData : public Kitbase::IWeightItem
{
public:
    AITypeData() = default;
    AITypeData(std::string name, BaseAI* ai, float weight);

    const std::string& Name() const { return m_Name; }
    BaseAI* AI() const { return m_AI.Get(); }
    float Weight() const override { return m_Weight; }

private:
    std::string m_Name;
    Engine::Ref<BaseAI> m_AI;
    float m_Weight = 1.0f;
};

} // namespace Framework::AI
