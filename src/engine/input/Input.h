#pragma once
// The game's input: named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y") and buttons ("Jump",
// "Crouch", ...), keys by code and the primary pointer. Polled once at the start of each frame from
// every source, added together; pressed/released edges are latched then and hold for the whole frame.

#include "engine/input/InputBindings.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"
#include "engine/runtime/FrameSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class ScriptedInput;

class Input : public FrameSystem
{
public:
    explicit Input(InputBindings bindings = InputBindings::Defaults());
    ~Input() override;

    // The input system of the current runtime, or nullptr when it has none.
    static Input* Find();

    template <class T, class... Args> T& AddSource(Args&&... args)
    {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *source;
        m_Sources.push_back(std::move(source));
        return result;
    }
    ScriptedInput& AddScripted();
    // Keyboard and mouse (the pointer captured for look when captureMouse), game controllers and
    // touch, through SDL. Only for a windowed run: the window's event pump keeps their state fresh.
    void AddDesktopSources(bool captureMouse);

    // Holds the mouse for look or frees it for menus (desktop sources; others ignore it).
    void SetPointerCaptured(bool captured);
    bool PointerCaptured() const { return m_PointerCaptured; }

    // Typed text and input-method composition are wanted while a text field has focus (area: the
    // field on screen, pixels, y up); otherwise keys are only keys. While it is on, keys do not
    // drive the named axes and buttons (typing "w" walks nobody); pads and the pointer still do.
    void SetTextInput(bool active, const glm::vec4& area = glm::vec4(0.0f));
    bool TextInputActive() const { return m_TextInput; }

    const InputBindings& Bindings() const { return m_Bindings; }
    // Rebinds; takes effect from the next poll.
    void SetBindings(InputBindings bindings);

    // Smoothed toward the raw value for axes with smoothing; the raw value otherwise.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    // Pressed (released) in this frame: true from this frame's poll until the next one.
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(Key key) const { return m_Held.KeyHeld(key); }
    bool GetKeyDown(Key key) const { return m_Held.KeyHeld(key) && !m_PreviousKeys.test(static_cast<size_t>(key)); }
    bool GetKeyUp(Key key) const { return !m_Held.KeyHeld(key) && m_PreviousKeys.test(static_cast<size_t>(key)); }
    const PointerState& Pointer() const { return m_Held.Pointer(); }
    bool GetPadButton(GamepadButton button) const { return m_Held.PadHeld(button); }
    bool GetPadButtonDown(GamepadButton button) const
    {
        return m_Held.PadHeld(button) && !m_PreviousPad.test(static_cast<size_t>(button));
    }
    // A controller's analogue value (or the mouse's motion) as the sources reported it.
    float GetDeviceAxis(DeviceAxis axis) const { return m_Held.DeviceAxisValue(axis); }
    // A key, a pad button or the pointer is held on a device (named values set by code do not count).
    bool AnyDeviceHeld() const { return m_Held.Keys().any() || m_Held.AnyPadHeld() || m_Held.Pointer().Held; }
    // Wheel steps this frame (y up: away from the user).
    const glm::vec2& Scroll() const { return m_Held.Scroll(); }
    // Text typed this frame (UTF-8), for the focused text field.
    const std::string& TextTyped() const { return m_Held.Text(); }
    // The input method's text being composed; it stays until a source reports it again.
    const std::string& Composition() const { return m_Composition; }
    bool PointerDown() const { return m_Held.Pointer().Held && !m_PreviousPointerHeld; }
    bool PointerUp() const { return !m_Held.Pointer().Held && m_PreviousPointerHeld; }

    void OnFrameBegin() override;
    // Polls every source and latches the edges; the frame hook calls it with the unscaled delta.
    void Poll(float unscaledDelta);

private:
    struct AxisState
    {
        std::string Name;
        const AxisBinding* Binding;
        float Raw;
        float Smoothed;
    };
    struct ButtonState
    {
        std::string Name;
        const ButtonBinding* Binding;
        bool Held;
        bool WasHeld;
    };

    void RebuildStates();
    void AdoptNewNames();
    float BoundAxisValue(const AxisBinding& binding) const;
    bool BoundButtonHeld(const ButtonBinding& binding) const;
    const AxisState* FindAxis(std::string_view name) const;
    const ButtonState* FindButton(std::string_view name) const;

    InputBindings m_Bindings;
    std::vector<std::unique_ptr<InputSource>> m_Sources;
    InputFrame m_Held;
    std::bitset<KeyCount> m_PreviousKeys;
    std::bitset<GamepadButtonCount> m_PreviousPad;
    bool m_PreviousPointerHeld = false;
    std::vector<AxisState> m_Axes;
    std::vector<ButtonState> m_Buttons;
    std::string m_Composition;
    bool m_PointerCaptured = false;
    bool m_TextInput = false;
};

} // namespace Engine
