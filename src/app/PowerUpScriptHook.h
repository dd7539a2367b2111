#pragma once
// Gives each local player character that spawns the power-up schedule of the command line
// (--powerup KIND@SECONDS).

#include "app/Options.h"

#include <vector>

class BaseCharacter;

namespace App
{

class PowerUpScriptHook
{
public:
    explicit PowerUpScriptHook(std::vector<Options::ScriptedPowerUp> powerUps);
    ~PowerUpScriptHook();
    PowerUpScriptHook(const PowerUpScriptHook&) = delete;
    PowerUpScriptHook& operator=(const PowerUpScriptHook&) = delete;

    void OnLocalCharacterSpawned(BaseCharacter* character);

private:
    std::vector<Options::ScriptedPowerUp> m_PowerUps;
};

} // namespace App
