/*
 * Reads one SDL game controller and adds its sticks and buttons to the frame. Each Poll first runs
 * Connect, which drops a detached controller and looks for a new one at intervals, and then reads
 * the device if there is one. The source owns the open controller handle and its own use of the
 * SDL subsystem, and releases them in that order. If the subsystem fails to start, Poll does
 * nothing.
 */
#include "engine/input/backend/SdlGamepadSource.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cmath>
#include <string>

namespace Engine
{

namespace
{

constexpr float DeadZone = 0.2f;
// Counted in calls of Poll, not in seconds.
constexpr int ScanInterval = 60;

float StickValue(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    float value = static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
    if (std::fabs(value) < DeadZone)
    {
        return 0.0f;
    }
    // Rescaled so the edge of the dead zone reads 0, not 0.2.
    float sign = value < 0.0f ? -1.0f : 1.0f;
    // The raw minimum of -32768 divides to slightly past -1, so the size is capped at 1.
    return sign * std::fmin(1.0f, (std::fabs(value) - DeadZone) / (1.0f - DeadZone));
}

} // namespace

SdlGamepadSource::SdlGamepadSource()
{
    m_SubsystemReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_SubsystemReady)
    {
        Log::Warning(std::string("Gamepad: SDL's game controller support is unavailable (") + SDL_GetError() +
                     "); playing without a pad");
    }
}

SdlGamepadSource::~SdlGamepadSource()
{
    if (m_Controller)
    {
        SDL_GameControllerClose(m_Controller);
    }
    // SDL counts subsystem starts, so only a successful start may be matched by a quit.
    if (m_SubsystemReady)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlGamepadSource::Connect()
{
    if (m_Controller && !SDL_GameControllerGetAttached(m_Controller))
    {
        SDL_GameControllerClose(m_Controller);
        m_Controller = nullptr;
    }
    // The counter starts at 0, so the first call scans at once. While a controller is open the
    // test stops before the decrement, and after a removal the count resumes from the full
    // interval.
    if (m_Controller || --m_FramesToScan > 0)
    {
        return;
    }
    m_FramesToScan = ScanInterval;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_IsGameController(i))
        {
            m_Controller = SDL_GameControllerOpen(i);
            if (m_Controller)
            {
                const char* name = SDL_GameControllerName(m_Controller);
                Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed controller"));
                // Lets the message about a missing pad appear again after this one is unplugged.
                m_ToldNoPad = false;
                return;
            }
        }
    }
    if (!m_ToldNoPad)
    {
        Log::Info("No gamepad connected; keyboard, mouse and touch still play");
        m_ToldNoPad = true;
    }
}

void SdlGamepadSource::Poll(InputFrame& frame)
{
    if (!m_SubsystemReady)
    {
        return;
    }
    Connect();
    if (!m_Controller)
    {
        return;
    }
    // SDL's stick y grows downwards; ours grows up (forward, look up).
    frame.AddDeviceAxis(DeviceAxis::LeftStickX, StickValue(m_Controller, SDL_CONTROLLER_AXIS_LEFTX));
    frame.AddDeviceAxis(DeviceAxis::LeftStickY, -StickValue(m_Controller, SDL_CONTROLLER_AXIS_LEFTY));
    frame.AddDeviceAxis(DeviceAxis::RightStickX, StickValue(m_Controller, SDL_CONTROLLER_AXIS_RIGHTX));
    frame.AddDeviceAxis(DeviceAxis::RightStickY, -StickValue(m_Controller, SDL_CONTROLLER_AXIS_RIGHTY));

    // Indexed by GamepadButton's value, so this order must match the enumeration's.
    static constexpr SDL_GameControllerButton Buttons[GamepadButtonCount] = {
        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    };
    for (size_t i = 0; i < GamepadButtonCount; ++i)
    {
        if (SDL_GameControllerGetButton(m_Controller, Buttons[i]))
        {
            frame.PressPad(static_cast<GamepadButton>(i));
        }
    }
}

} // namespace Engine
