#pragma once
// Names the game's power-up kinds in the type registry ("Game.PowerUps.Shield") so that content and
// bot data can name them; called once at start-up, before content loads.

namespace Game::PowerUps
{

class PowerUpKinds
{
public:
    static void Register();
};

} // namespace Game::PowerUps
