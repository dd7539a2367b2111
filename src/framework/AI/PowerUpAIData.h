#pragma once
// One power-up a bot may fire, named by its kind's type name, with its weight in the bot's roll.

#include "kitbase/Utils/IWeightItem.h"

#include <string>

namespace Framework::AI
{

class PowerUpAIData : public Kitbase::IWeightItem
{
public:
    PowerUpAIData() = default;
    PowerUpAIData(std::string powerUp, float weight) : m_PowerUp(std::move(powerUp)), m_Weight(weight) {}

    // The power-up kind's type name ("Game.PowerUps.Shield").
    const std::string& PowerUp() const { return m_PowerUp; }
    float Weight() const override { return m_Weight; }

private:
    std::string m_PowerUp;
    float m_Weight = 1.0f;
};

} // namespace Framework::AI
