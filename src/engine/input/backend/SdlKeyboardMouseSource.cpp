/*
 * Combines SDL's current device state with events gathered between polls. An event watch records
 * presses, wheel steps and text as they arrive; Poll merges them with the live keyboard and mouse
 * state, writes the result to the frame and clears what it delivered. The watch holds a raw
 * pointer to this object, so it is registered in the constructor and removed in the destructor.
 * Capture switches SDL's relative mouse mode and makes the next motion reading count as zero.
 */
#include "engine/input/backend/SdlKeyboardMouseSource.h"

#include <SDL.h>
#include <array>

namespace Engine
{

namespace
{

// Maps each Key, used as an index, to an SDL scancode. Scancodes name physical positions, so
// Key::A is the same place on the keyboard whatever the layout prints there.
constexpr std::array<SDL_Scancode, KeyCount> ScancodeTable()
{
    std::array<SDL_Scancode, KeyCount> table{};
    for (int i = 0; i < 26; ++i)
    {
        table[static_cast<size_t>(Key::A) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
    }
    // SDL orders the digit row 1 to 9 and then 0, so 0 is set by itself and the loop starts at 1:
    // for i = 3 it yields SDL_SCANCODE_1 + 2, the 3 key.
    table[static_cast<size_t>(Key::Num0)] = SDL_SCANCODE_0;
    for (int i = 1; i < 10; ++i)
    {
        table[static_cast<size_t>(Key::Num0) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1);
    }
    table[static_cast<size_t>(Key::Space)] = SDL_SCANCODE_SPACE;
    table[static_cast<size_t>(Key::Escape)] = SDL_SCANCODE_ESCAPE;
    table[static_cast<size_t>(Key::Enter)] = SDL_SCANCODE_RETURN;
    table[static_cast<size_t>(Key::Tab)] = SDL_SCANCODE_TAB;
    table[static_cast<size_t>(Key::Backspace)] = SDL_SCANCODE_BACKSPACE;
    table[static_cast<size_t>(Key::LeftShift)] = SDL_SCANCODE_LSHIFT;
    table[static_cast<size_t>(Key::RightShift)] = SDL_SCANCODE_RSHIFT;
    table[static_cast<size_t>(Key::LeftCtrl)] = SDL_SCANCODE_LCTRL;
    table[static_cast<size_t>(Key::RightCtrl)] = SDL_SCANCODE_RCTRL;
    table[static_cast<size_t>(Key::LeftAlt)] = SDL_SCANCODE_LALT;
    table[static_cast<size_t>(Key::RightAlt)] = SDL_SCANCODE_RALT;
    table[static_cast<size_t>(Key::Up)] = SDL_SCANCODE_UP;
    table[static_cast<size_t>(Key::Down)] = SDL_SCANCODE_DOWN;
    table[static_cast<size_t>(Key::Left)] = SDL_SCANCODE_LEFT;
    table[static_cast<size_t>(Key::Right)] = SDL_SCANCODE_RIGHT;
    table[static_cast<size_t>(Key::Home)] = SDL_SCANCODE_HOME;
    table[static_cast<size_t>(Key::End)] = SDL_SCANCODE_END;
    table[static_cast<size_t>(Key::Delete)] = SDL_SCANCODE_DELETE;
    for (int i = 0; i < 12; ++i)
    {
        table[static_cast<size_t>(Key::F1) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i);
    }
    return table;
}

constexpr std::array<SDL_Scancode, KeyCount> Scancodes = ScancodeTable();

} // namespace

// Ensures that every scancode in the table fits the 512 bits of m_KeysPressed; bitset::test throws
// for a position past the end.
static_assert(SDL_NUM_SCANCODES <= 512);

SdlKeyboardMouseSource::SdlKeyboardMouseSource(bool captureMouse) : m_Captured(captureMouse)
{
    if (m_Captured)
    {
        SDL_SetRelativeMouseMode(SDL_TRUE);
    }
    SDL_AddEventWatch(&SdlKeyboardMouseSource::WatchEvent, this);
}

SdlKeyboardMouseSource::~SdlKeyboardMouseSource()
{
    // Must come before the object goes away, or SDL would call WatchEvent with a dangling pointer.
    SDL_DelEventWatch(&SdlKeyboardMouseSource::WatchEvent, this);
    if (m_Captured)
    {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
}

void SdlKeyboardMouseSource::SetPointerCaptured(bool captured)
{
    // Repeating the current state must not restart the reading, since that would throw away a
    // frame of real motion.
    if (captured == m_Captured)
    {
        return;
    }
    m_Captured = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    // The switch itself reports a jump of the mouse; the next reading starts fresh.
    m_First = true;
}

int SdlKeyboardMouseSource::WatchEvent(void* self, SDL_Event* event)
{
    auto& source = *static_cast<SdlKeyboardMouseSource*>(self);
    // Auto-repeat isn't a new press; a key that stays down is seen through the keyboard state in
    // Poll.
    if (event->type == SDL_KEYDOWN && !event->key.repeat)
    {
        size_t code = static_cast<size_t>(event->key.keysym.scancode);
        if (code < source.m_KeysPressed.size())
        {
            source.m_KeysPressed.set(code);
        }
    }
    else if (event->type == SDL_MOUSEBUTTONDOWN && event->button.button == SDL_BUTTON_LEFT)
    {
        source.m_ClickPressed = true;
    }
    else if (event->type == SDL_MOUSEWHEEL)
    {
        // A flipped wheel reports its steps with the opposite sign, so they are turned back to
        // keep y up meaning away from the user.
        float sign = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        source.m_Scroll += glm::vec2(static_cast<float>(event->wheel.x), static_cast<float>(event->wheel.y)) * sign;
    }
    else if (event->type == SDL_TEXTINPUT)
    {
        source.m_Text.append(event->text.text);
        // Committed text ends the composition, and the flag makes Poll report the now empty
        // string.
        source.m_Composition.clear();
        source.m_CompositionChanged = true;
    }
    else if (event->type == SDL_TEXTEDITING)
    {
        source.m_Composition.assign(event->edit.text);
        source.m_CompositionChanged = true;
    }
    // SDL ignores the result of an event watch.
    return 1;
}

void SdlKeyboardMouseSource::Poll(InputFrame& frame)
{
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (size_t i = 0; i < KeyCount; ++i)
    {
        int code = Scancodes[i];
        // The live state covers held keys and the recorded presses cover keys already up again.
        // Both may be set for one key, which still gives a single press.
        if ((code < count && keys[code]) || m_KeysPressed.test(static_cast<size_t>(code)))
        {
            frame.PressKey(static_cast<Key>(i));
        }
    }
    m_KeysPressed.reset();
    frame.AddScroll(m_Scroll);
    m_Scroll = glm::vec2(0.0f);
    if (!m_Text.empty())
    {
        frame.AddText(m_Text);
        m_Text.clear();
    }
    if (m_CompositionChanged)
    {
        frame.SetComposition(m_Composition);
        m_CompositionChanged = false;
    }

    int dx = 0;
    int dy = 0;
    // Returns the motion since the previous call, so it is called even when the result is dropped:
    // that empties SDL's counter.
    SDL_GetRelativeMouseState(&dx, &dy);
    if (m_First)
    {
        // The first reading holds whatever motion happened before the game started.
        dx = 0;
        dy = 0;
        m_First = false;
    }
    // Screen y grows downwards in SDL; our look and pointer axes grow upwards.
    frame.AddDeviceAxis(DeviceAxis::MouseX, static_cast<float>(dx));
    frame.AddDeviceAxis(DeviceAxis::MouseY, static_cast<float>(-dy));

    int x = 0;
    int y = 0;
    Uint32 buttons = SDL_GetMouseState(&x, &y);
    int height = 0;
    if (SDL_Window* window = SDL_GetMouseFocus())
    {
        int width = 0;
        SDL_GetWindowSize(window, &width, &height);
    }
    // A click that began and ended between polls is gone from the button mask but still in
    // m_ClickPressed.
    bool held = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0 || m_ClickPressed;
    m_ClickPressed = false;
    // The pointer's delta is a drag and stays zero while the button is up; the MouseX and MouseY
    // axes above carry the motion either way.
    frame.AddPointer(held, glm::vec2(static_cast<float>(x), static_cast<float>(height - y)),
                     held ? glm::vec2(static_cast<float>(dx), static_cast<float>(-dy)) : glm::vec2(0.0f));
}

} // namespace Engine
