#pragma once
// The first connected game controller through SDL: sticks (with a dead zone) and buttons. Picks up
// a controller plugged in later and lets go of one that is removed.

#include "engine/input/InputSource.h"

struct _SDL_GameController;

namespace Engine
{

class SdlGamepadSource : public InputSource
{
public:
    SdlGamepadSource();
    ~SdlGamepadSource() override;
    SdlGamepadSource(const SdlGamepadSource&) = delete;
    SdlGamepadSource& operator=(const SdlGamepadSource&) = delete;

    const char* Name() const override { return "gamepad"; }
    void Poll(InputFrame& frame) override;

private:
    void Connect();

    _SDL_GameController* m_Controller = nullptr;
    bool m_SubsystemReady = false;
    int m_FramesToScan = 0;
    // The absence of a pad is told once, not at every scan.
    bool m_ToldNoPad = false;
};

} // namespace Engine
