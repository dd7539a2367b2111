/*
 * Builds a new SDL source on each call and passes its ownership to the caller as an InputSource.
 * The concrete classes are included here, so the factory's header needs only the interface.
 */
#include "engine/input/backend/SdlInputSources.h"

#include "engine/input/backend/SdlGamepadSource.h"
#include "engine/input/backend/SdlKeyboardMouseSource.h"
#include "engine/input/backend/SdlTouchSource.h"

namespace Engine
{

std::unique_ptr<InputSource> SdlInputSources::CreateKeyboardMouse(bool captureMouse)
{
    return std::make_unique<SdlKeyboardMouseSource>(captureMouse);
}

std::unique_ptr<InputSource> SdlInputSources::CreateGamepad()
{
    return std::make_unique<SdlGamepadSource>();
}

std::unique_ptr<InputSource> SdlInputSources::CreateTouch()
{
    return std::make_unique<SdlTouchSource>();
}

} // namespace Engine
