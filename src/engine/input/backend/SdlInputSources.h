#pragma once
// Makes the SDL-backed input sources without showing SDL to the rest of the engine. They read
// SDL's device state, which the window's event pump keeps current.

#include "engine/input/InputSource.h"

#include <memory>

namespace Engine
{

class SdlInputSources
{
public:
    static std::unique_ptr<InputSource> CreateKeyboardMouse(bool captureMouse);
    static std::unique_ptr<InputSource> CreateGamepad();
    static std::unique_ptr<InputSource> CreateTouch();
};

} // namespace Engine
