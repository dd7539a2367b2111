#pragma once
// A mode without rules.

#include "controller/Modes/BaseMode.h"

class DefaultMode : public BaseMode
{
};
