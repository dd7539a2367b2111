#pragma once
// A mode without rules.

#include "controller/Modes/BaseMode.h"

class DefaultMode : public BaseMode
{
public:
    void Initialize(const BaseModeData* data) override { BaseMode::Initialize(data); }
};
