#pragma once
// A plain marker for map authoring; the game gives it no behaviour.

#include "engine/scene/Component.h"

class Waypoint : public Engine::Component
{
};
