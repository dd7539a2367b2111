#pragma once
// A marker whose position and rotation give a place where a character can enter the map.

#include "engine/scene/Component.h"

class SpawnPoint : public Engine::Component
{
public:
    // Drops the marker onto whatever lies straight below it; map authoring uses it.
    void StickToGround();
};
