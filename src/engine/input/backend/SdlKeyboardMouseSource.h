#pragma once
// Keyboard and mouse through SDL: every bound key, relative mouse motion for look (with the pointer
// captured when asked), the left button as the primary pointer, the wheel, and typed and composed
// text (SDL text input, input methods included). A key or click pressed and
// released between two frames still counts as pressed for one frame.

#include "engine/input/InputSource.h"

#include <bitset>
#include <glm/vec2.hpp>
#include <string>

union SDL_Event;

namespace Engine
{

class SdlKeyboardMouseSource : public InputSource
{
public:
    explicit SdlKeyboardMouseSource(bool captureMouse);
    ~SdlKeyboardMouseSource() override;
    SdlKeyboardMouseSource(const SdlKeyboardMouseSource&) = delete;
    SdlKeyboardMouseSource& operator=(const SdlKeyboardMouseSource&) = delete;

    const char* Name() const override { return "keyboard+mouse"; }
    void Poll(InputFrame& frame) override;
    void SetPointerCaptured(bool captured) override;

private:
    // Sees every event as SDL queues it, before the window takes it off the queue.
    static int WatchEvent(void* self, SDL_Event* event);

    bool m_Captured;
    bool m_First = true;
    // Presses seen since the last poll, by scancode (SDL has 512).
    std::bitset<512> m_KeysPressed;
    bool m_ClickPressed = false;
    glm::vec2 m_Scroll{0.0f};
    std::string m_Text;
    std::string m_Composition;
    bool m_CompositionChanged = false;
};

} // namespace Engine
