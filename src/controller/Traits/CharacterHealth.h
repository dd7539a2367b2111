#pragma once
// The health of a character, the type under which the character hub finds its own health.

#include "controller/Traits/Health.h"

class CharacterHealth : public Health
{
};
