#pragma once
// A spawn point reserved for the local player.

#include "controller/Objects/SpawnPoint.h"

namespace Framework
{

class PlayerSpawnPoint : public SpawnPoint
{
};

} // namespace Framework
