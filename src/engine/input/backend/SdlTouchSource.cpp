/*
 * Polls SDL's touch devices in order and reports the first finger found as a held pointer,
 * remembering its id and position for the next frame's delta.
 */
#include "engine/input/backend/SdlTouchSource.h"

#include <SDL.h>

namespace Engine
{

void SdlTouchSource::Poll(InputFrame& frame)
{
    SDL_Window* window = SDL_GetKeyboardFocus();
    int width = 0;
    int height = 0;
    if (window)
    {
        SDL_GetWindowSize(window, &width, &height);
    }
    SDL_Finger* finger = nullptr;
    for (int device = 0; device < SDL_GetNumTouchDevices() && !finger; ++device)
    {
        SDL_TouchID id = SDL_GetTouchDevice(device);
        if (SDL_GetNumTouchFingers(id) > 0)
        {
            finger = SDL_GetTouchFinger(id, 0);
        }
    }
    if (!finger)
    {
        m_WasDown = false;
        return;
    }
    // Finger positions are 0..1 from the top left; the pointer is in pixels from the bottom left.
    glm::vec2 position(finger->x * static_cast<float>(width), (1.0f - finger->y) * static_cast<float>(height));
    // A new touch, or another finger taking over as first, starts with a zero delta; otherwise the
    // distance between the two fingers would read as a sudden drag.
    bool sameFinger = m_WasDown && finger->id == m_FingerId;
    frame.AddPointer(true, position, sameFinger ? position - m_Last : glm::vec2(0.0f), true);
    m_WasDown = true;
    m_FingerId = finger->id;
    m_Last = position;
}

} // namespace Engine
