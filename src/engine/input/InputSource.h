#pragma once
// One device (or script) that feeds the input system. Each frame every source adds what it sees
// to the shared frame; no source overrides another.

#include "engine/input/InputFrame.h"

namespace Engine
{

class InputSource
{
public:
    virtual ~InputSource() = default;
    virtual const char* Name() const = 0;
    // Called once at the start of every frame.
    virtual void Poll(InputFrame& frame) = 0;
    // Holds the mouse for look (hidden, relative motion) or frees it for pointing at menus.
    virtual void SetPointerCaptured(bool captured) {}
};

} // namespace Engine
