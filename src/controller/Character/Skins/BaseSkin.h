#pragma once
// Common base of the components that live on a skin's root object.

#include "engine/scene/Component.h"

class BaseSkin : public Engine::Component
{
};
