#pragma once
// Marks an on-screen input control (the touch stick, the look area, an ability button) that knows
// the local player's character.

#include "framework/UI/Monitors/CharacterMonitor.h"

namespace Framework::UI
{

class UIInputElement : public CharacterMonitor
{
};

} // namespace Framework::UI
