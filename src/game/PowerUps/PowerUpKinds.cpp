/*
 * Enters the concrete power-up classes in the type registry of their common base. A new kind needs
 * its own line in Register before data can name it.
 */
#include "game/PowerUps/PowerUpKinds.h"

#include "framework/Powerups/PowerUp.h"
#include "game/PowerUps/Bat.h"
#include "game/PowerUps/Booster.h"
#include "game/PowerUps/Fishing.h"
#include "game/PowerUps/Freezing.h"
#include "game/PowerUps/Invisibility.h"
#include "game/PowerUps/Lightning.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

namespace Game::PowerUps
{

void PowerUpKinds::Register()
{
    using Registry = Kitbase::TypeEnumRegistry<Framework::Powerups::PowerUp>;
    Registry::Register<Bat>();
    Registry::Register<Booster>();
    // Fishing, Freezing and Lightning are registered themselves; the AbilityPowerUp template they
    // derive from is not.
    Registry::Register<Fishing>();
    Registry::Register<Freezing>();
    Registry::Register<Invisibility>();
    Registry::Register<Lightning>();
    Registry::Register<Shield>();
}

} // namespace Game::PowerUps
