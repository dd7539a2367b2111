#pragma once
// A bot's character.

#include "controller/Character/BaseCharacter.h"

class NpcCharacter : public BaseCharacter
{
};
