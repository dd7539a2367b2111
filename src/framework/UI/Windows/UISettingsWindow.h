#pragma once
// The settings window, over the menu or the pause screen: volumes, look, field of view, full screen,
// the colour-blind-safe look, the language and the controls. Every change is put into effect and
// kept at once. A control is rebound by pressing its key (or pad) button and then the new key; Esc
// cancels. Lays its two columns side by side on a wide screen and one above the other on a tall one.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Settings/InputRebinder.h"

#include <array>
#include <string>
#include <vector>

namespace Engine
{
class RectTransform;
class SceneObject;
class UIButton;
class UIImage;
class UISelectable;
class UIText;
} // namespace Engine

namespace Framework::Settings
{
class GameSettings;
}

namespace Framework::UI::Windows
{

class UISettingsWindow : public Engine::Component
{
public:
    enum class Slider
    {
        MusicVolume,
        EffectsVolume,
        LookSensitivity,
        FieldOfView,
        Count
    };
    enum class Toggle
    {
        InvertLook,
        Fullscreen,
        ColourBlindSafe,
        Count
    };

    struct SliderParts
    {
        Engine::UIText* Value = nullptr;
        Engine::UIImage* Fill = nullptr;
        Engine::UIButton* Less = nullptr;
        Engine::UIButton* More = nullptr;
    };
    struct ToggleParts
    {
        Engine::UIButton* Button = nullptr;
        Engine::UIText* Value = nullptr;
        // Lava when on, sky when off: the state reads without its word.
        Engine::UIImage* Face = nullptr;
    };
    struct BindingParts
    {
        std::string Action;
        Engine::UIButton* Key = nullptr;
        Engine::UIText* KeyText = nullptr;
        Engine::UIButton* Pad = nullptr;
        Engine::UIText* PadText = nullptr;
    };
    struct Parts
    {
        std::array<SliderParts, static_cast<size_t>(Slider::Count)> Sliders;
        std::array<ToggleParts, static_cast<size_t>(Toggle::Count)> Toggles;
        Engine::UIButton* LanguagePrevious = nullptr;
        Engine::UIButton* LanguageNext = nullptr;
        Engine::UIText* LanguageValue = nullptr;
        std::vector<BindingParts> Bindings;
        Engine::UIText* Status = nullptr;
        Engine::UIButton* Reset = nullptr;
        Engine::UIButton* Close = nullptr;
        Engine::RectTransform* Panel = nullptr;
        Engine::RectTransform* GeneralColumn = nullptr;
        Engine::RectTransform* ControlsColumn = nullptr;
    };

    UISettingsWindow() = default;
    explicit UISettingsWindow(Parts parts) : m_Parts(std::move(parts)) {}

    // The window in the loaded scenes, or nullptr.
    static UISettingsWindow* Find();

    void Open();
    void Close();
    bool IsOpened() const { return m_IsOpened; }
    // Esc or the pad's B: ends a rebinding first, else closes the window.
    void Back();

    // One step of a slider up (+1) or down (-1), within its range.
    void Step(Slider slider, int direction);
    void Flip(Toggle toggle);
    // The next (+1) or previous (-1) language; "System" sits before the first.
    void StepLanguage(int direction);
    void ResetToDefaults();

    // Waits for the next key (or pad button) for action.
    void BeginRebind(const std::string& action, bool pad);
    void CancelRebind();
    bool IsRebinding() const { return !m_RebindAction.empty(); }
    // What the last rebinding did (its outcome and the line shown under the lists).
    const Settings::InputRebinder::Result& LastRebind() const { return m_LastRebind; }
    std::string StatusText() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Reads the key or pad button while rebinding; turns the columns with the screen.
    void OnUpdate() override;

private:
    void Listen(bool on);
    void OnSettingsChanged();
    void Refresh();
    void ShowStatus(const std::string& text, bool refused);
    void FinishRebind(const Settings::InputRebinder::Result& result, const Framework::Settings::GameSettings& changed);
    void ReadRebindInput();
    void ArrangeColumns();

    Parts m_Parts;
    bool m_IsOpened = false;
    std::string m_RebindAction;
    bool m_RebindPad = false;
    int m_RebindFrame = 0;
    // The frame a rebinding ended in: that frame's Esc (or B) is spent.
    int m_RebindEndedFrame = -1;
    Settings::InputRebinder::Result m_LastRebind;
    int m_Portrait = -1;
    // What had the keyboard focus when the window opened, given back when it closes.
    Engine::Ref<Engine::UISelectable> m_FocusBefore;
};

} // namespace Framework::UI::Windows
