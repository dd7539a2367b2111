#pragma once
// Starts the player's power-ups at the game times the command line gives (--powerup Shield@3), so
// that a run or a screenshot can show a power-up without anyone pressing its button.

#include "app/Options.h"
#include "engine/scene/Component.h"

#include <vector>

namespace App
{

class ScriptedPowerUps : public Engine::Component
{
public:
    void SetSchedule(std::vector<Options::ScriptedPowerUp> powerUps) { m_PowerUps = std::move(powerUps); }

protected:
    void OnUpdate() override;

private:
    std::vector<Options::ScriptedPowerUp> m_PowerUps;
    std::vector<bool> m_Done;
};

} // namespace App
