#pragma once
// Marks a sprite renderer of a skin that fades with the skin; it carries no behaviour of its own.

#include "engine/scene/Component.h"

class CharacterSpriteRendererTransparancy : public Engine::Component
{
};
