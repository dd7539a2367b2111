/*
 * Shows the current settings and turns clicks and key presses into changes to them. The settings
 * themselves live in GameSettingsManager: an edit copies the current ones, alters the copy and
 * hands it to Change, and Refresh redraws the controls from the manager. Rebinding spans several
 * frames: BeginRebind stores the action, OnUpdate polls the input, and FinishRebind or
 * CancelRebind clears the action again. Stored frame numbers keep a single press from both
 * starting and ending a rebinding, or from ending one and doing something more.
 */
#include "framework/UI/Windows/UISettingsWindow.h"

#include "engine/device/SystemLanguage.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Settings/DangerPalette.h"
#include "framework/Settings/GameSettingsManager.h"
#include "framework/UI/Layout/UIArt.h"

#include <algorithm>

namespace Framework::UI::Windows
{
namespace
{
using Framework::Settings::GameSettings;
using Framework::Settings::GameSettingsManager;
using Framework::Settings::InputRebinder;

// Uses Unknown's own value as the count, which holds only while Unknown comes after the real
// languages and they are numbered from 0 without gaps.
constexpr int LanguageCount = static_cast<int>(Engine::SystemLanguage::Unknown);

// Field of view is the default case, so a new slider needs its own case both here and in ValueOf,
// or it would take the field of view's range.
const Framework::Settings::IntSetting& SettingOf(UISettingsWindow::Slider slider)
{
    switch (slider)
    {
    case UISettingsWindow::Slider::MusicVolume:
        return GameSettings::MusicVolumeSetting;
    case UISettingsWindow::Slider::EffectsVolume:
        return GameSettings::EffectsVolumeSetting;
    case UISettingsWindow::Slider::LookSensitivity:
        return GameSettings::LookSensitivitySetting;
    default:
        return GameSettings::FieldOfViewSetting;
    }
}

// Returns a reference into the settings passed in: writing through it alters that copy alone, and
// nothing takes effect until the copy goes to Change.
int& ValueOf(GameSettings& settings, UISettingsWindow::Slider slider)
{
    switch (slider)
    {
    case UISettingsWindow::Slider::MusicVolume:
        return settings.MusicVolume;
    case UISettingsWindow::Slider::EffectsVolume:
        return settings.EffectsVolume;
    case UISettingsWindow::Slider::LookSensitivity:
        return settings.LookSensitivity;
    default:
        return settings.FieldOfView;
    }
}

bool& ValueOf(GameSettings& settings, UISettingsWindow::Toggle toggle)
{
    switch (toggle)
    {
    case UISettingsWindow::Toggle::InvertLook:
        return settings.InvertLook;
    case UISettingsWindow::Toggle::Fullscreen:
        return settings.Fullscreen;
    default:
        return settings.ColourBlindSafe;
    }
}

// The first key, and how many more there are ("C +2"): the buttons are narrow.
template <class T, class Label> std::string ListLabel(const std::vector<T>& values, Label label)
{
    // An action with nothing bound shows a dash; front() below needs at least one entry.
    if (values.empty())
    {
        return "-";
    }
    std::string text(label(values.front()));
    return values.size() > 1 ? text + " +" + std::to_string(values.size() - 1) : text;
}

void SetText(Engine::UIText* label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}
} // namespace

UISettingsWindow* UISettingsWindow::Find()
{
    return Engine::Runtime::Current().FindObjectOfType<UISettingsWindow>(true);
}

void UISettingsWindow::OnCreate()
{
    auto onClick = [](Engine::UIButton* button, std::function<void()> action) {
        if (button)
        {
            button->OnClick().AddListener(std::move(action));
        }
    };
    for (size_t i = 0; i < m_Parts.Sliders.size(); ++i)
    {
        // The array index is the enum value, so Parts has to be filled in the order of the enum.
        // The listeners capture the value, as they run long after the loop.
        const Slider slider = static_cast<Slider>(i);
        onClick(m_Parts.Sliders[i].Less, [this, slider] { Step(slider, -1); });
        onClick(m_Parts.Sliders[i].More, [this, slider] { Step(slider, +1); });
    }
    for (size_t i = 0; i < m_Parts.Toggles.size(); ++i)
    {
        const Toggle toggle = static_cast<Toggle>(i);
        onClick(m_Parts.Toggles[i].Button, [this, toggle] { Flip(toggle); });
    }
    onClick(m_Parts.LanguagePrevious, [this] { StepLanguage(-1); });
    onClick(m_Parts.LanguageNext, [this] { StepLanguage(+1); });
    for (const BindingParts& binding : m_Parts.Bindings)
    {
        // Each listener gets its own copy of the name and does not depend on the binding entry
        // later.
        const std::string action = binding.Action;
        onClick(binding.Key, [this, action] { BeginRebind(action, false); });
        onClick(binding.Pad, [this, action] { BeginRebind(action, true); });
    }
    onClick(m_Parts.Reset, [this] { ResetToDefaults(); });
    onClick(m_Parts.Close, [this] { Close(); });
    Listen(true);
    // A window that is already active when created counts as opened, so IsOpened agrees with what
    // is on screen.
    m_IsOpened = Owner().ActiveSelf();
    Refresh();
}

void UISettingsWindow::OnDestroy()
{
    Listen(false);
}

void UISettingsWindow::Listen(bool on)
{
    GameSettingsManager* settings = GameSettingsManager::Instance();
    if (!settings)
    {
        return;
    }
    // Bound anew for adding and for removing; the object, method and name must match for the
    // removal to find the listener.
    const auto changed = Kitbase::Action<>::Bind(this, &UISettingsWindow::OnSettingsChanged, "OnSettingsChanged");
    if (on)
    {
        settings->OnChanged().AddListener(changed);
    }
    else
    {
        settings->OnChanged().RemoveListener(changed);
    }
}

void UISettingsWindow::Open()
{
    // Only a real opening records the focus. A second Open would otherwise record a control of
    // this window, and Close would give the focus back to that.
    if (!m_IsOpened)
    {
        m_FocusBefore = Engine::UIEventSystem::Get().Selected();
    }
    m_IsOpened = true;
    m_LastRebind = {};
    ShowStatus("", false);
    Owner().SetActive(true);
    Refresh();
    if (m_Parts.Close)
    {
        Engine::UIEventSystem::Get().SetSelected(m_Parts.Close);
    }
}

void UISettingsWindow::Close()
{
    // A rebinding left waiting would go on catching the next key press, so it ends with the
    // window.
    CancelRebind();
    const bool wasOpened = m_IsOpened;
    m_IsOpened = false;
    Owner().SetActive(false);
    // Focus moves back only if the window was open and the earlier control can still be had;
    // closing a closed window leaves the focus alone.
    if (Engine::UISelectable* before = m_FocusBefore.Get(); wasOpened && before)
    {
        Engine::UIEventSystem::Get().SetSelected(before);
    }
    m_FocusBefore = nullptr;
}

void UISettingsWindow::Back()
{
    // A waiting rebinding takes the whole press; the window stays open and needs another one to
    // close.
    if (IsRebinding())
    {
        CancelRebind();
        return;
    }
    // The Esc that just cancelled a rebinding closes nothing.
    if (m_RebindEndedFrame == Engine::Time::FrameCount())
    {
        return;
    }
    Close();
}

void UISettingsWindow::Step(Slider slider, int direction)
{
    GameSettingsManager* manager = GameSettingsManager::Instance();
    if (!manager)
    {
        return;
    }
    GameSettings settings = manager->Current();
    const Framework::Settings::IntSetting& range = SettingOf(slider);
    int& value = ValueOf(settings, slider);
    // Clamping lets the last step be a short one: with a step of 5 and a maximum of 100, going up
    // from 98 gives 103 and is cut to 100.
    value = std::clamp(value + direction * range.Step, range.Min, range.Max);
    manager->Change(settings);
}

void UISettingsWindow::Flip(Toggle toggle)
{
    if (GameSettingsManager* manager = GameSettingsManager::Instance())
    {
        GameSettings settings = manager->Current();
        bool& value = ValueOf(settings, toggle);
        value = !value;
        manager->Change(settings);
    }
}

void UISettingsWindow::StepLanguage(int direction)
{
    GameSettingsManager* manager = GameSettingsManager::Instance();
    if (!manager)
    {
        return;
    }
    GameSettings settings = manager->Current();
    // Index 0 is the system's language, then the languages in their list order.
    const int count = LanguageCount + 1;
    // Languages are shifted up by one to leave 0 for the empty optional, which means the system's
    // language.
    const int index = settings.Language ? static_cast<int>(*settings.Language) + 1 : 0;
    // Adding count again is needed because % keeps the sign in C++. With 3 languages count is 4:
    // stepping back from 0 gives -1, then 3, which is the language of value 2; stepping on from 3
    // gives 4 and so 0, the system's again.
    const int next = ((index + direction) % count + count) % count;
    settings.Language = next == 0 ? std::nullopt : std::optional(static_cast<Engine::SystemLanguage>(next - 1));
    manager->Change(settings);
}

void UISettingsWindow::ResetToDefaults()
{
    // Cancelling writes its own status line, so it has to come before the reset's message, which
    // then stands.
    CancelRebind();
    if (GameSettingsManager* manager = GameSettingsManager::Instance())
    {
        manager->ResetToDefaults();
    }
    ShowStatus("Every setting is back to its default", false);
}

void UISettingsWindow::BeginRebind(const std::string& action, bool pad)
{
    // The pad's A (or Enter) that was just bound also presses the focused row: that is no new request.
    if (m_RebindEndedFrame == Engine::Time::FrameCount())
    {
        return;
    }
    // A non-empty action is what marks a rebinding as waiting. Choosing another row meanwhile
    // simply replaces the action, and the earlier row keeps its binding.
    m_RebindAction = action;
    m_RebindPad = pad;
    m_RebindFrame = Engine::Time::FrameCount();
    // Redraws the rows so that the chosen button shows dots while it waits.
    Refresh();
    ShowStatus((pad ? "Press a pad button for " : "Press a key for ") + GameSettings::ActionLabel(action) +
                   "    (Esc cancels)",
               false);
}

void UISettingsWindow::CancelRebind()
{
    if (!IsRebinding())
    {
        return;
    }
    // Cleared before Refresh, so the row shows its old binding again and not the dots.
    m_RebindAction.clear();
    m_RebindEndedFrame = Engine::Time::FrameCount();
    m_LastRebind = {InputRebinder::Outcome::Cancelled, {}, "Kept as it was"};
    ShowStatus(m_LastRebind.Message, false);
    Refresh();
}

void UISettingsWindow::FinishRebind(const InputRebinder::Result& result, const GameSettings& changed)
{
    m_RebindAction.clear();
    m_RebindEndedFrame = Engine::Time::FrameCount();
    m_LastRebind = result;
    // Only these two outcomes reach the manager; with any other the altered copy is dropped and
    // the bindings stay as they were.
    if (result.What == InputRebinder::Outcome::Bound || result.What == InputRebinder::Outcome::Swapped)
    {
        if (GameSettingsManager* manager = GameSettingsManager::Instance())
        {
            manager->Change(changed);
        }
    }
    ShowStatus(result.Message, result.What == InputRebinder::Outcome::Refused);
    // Needed for outcomes that skip Change too, as the row must lose its dots either way.
    Refresh();
}

void UISettingsWindow::OnUpdate()
{
    // Checked on each update, as the panel can change shape at any time; it returns early while
    // the orientation is the same.
    ArrangeColumns();
    if (IsRebinding())
    {
        ReadRebindInput();
    }
}

void UISettingsWindow::ReadRebindInput()
{
    const Engine::Input* input = Engine::Input::Find();
    GameSettingsManager* manager = GameSettingsManager::Instance();
    // The press that chose the row is not the new key.
    if (!input || !manager || Engine::Time::FrameCount() <= m_RebindFrame)
    {
        return;
    }
    GameSettings changed = manager->Current();
    // Tested before the key loop, so Esc cancels instead of being bound, and it cancels a pad
    // rebinding as well.
    if (input->GetKeyDown(Engine::Key::Escape))
    {
        CancelRebind();
        return;
    }
    if (!m_RebindPad)
    {
        // If several keys go down in the same frame, the one with the lowest enum value is taken.
        for (size_t i = 0; i < Engine::KeyCount; ++i)
        {
            const Engine::Key key = static_cast<Engine::Key>(i);
            if (input->GetKeyDown(key))
            {
                // Works on the controls of the local copy; FinishRebind decides by the outcome
                // whether that copy is kept.
                const InputRebinder::Result result = InputRebinder::BindKey(changed.Controls, m_RebindAction, key);
                FinishRebind(result, changed);
                return;
            }
        }
        return;
    }
    for (size_t i = 0; i < Engine::GamepadButtonCount; ++i)
    {
        const Engine::GamepadButton button = static_cast<Engine::GamepadButton>(i);
        if (input->GetPadButtonDown(button))
        {
            const InputRebinder::Result result = InputRebinder::BindPad(changed.Controls, m_RebindAction, button);
            FinishRebind(result, changed);
            return;
        }
    }
}

std::string UISettingsWindow::StatusText() const
{
    return m_Parts.Status ? m_Parts.Status->Text() : std::string();
}

void UISettingsWindow::ShowStatus(const std::string& text, bool refused)
{
    if (Engine::UIText* status = m_Parts.Status)
    {
        status->SetText(text);
        // The colour is set with each text, so a refusal's danger colour does not linger on the
        // next message. It is looked up at that moment and follows the colour-blind choice.
        status->SetColour(refused ? Framework::Settings::DangerPalette::Danger(
                                        Framework::Settings::DangerPalette::ColourBlindSafeChosen())
                                  : UIArt::Navy);
    }
}

void UISettingsWindow::OnSettingsChanged()
{
    Refresh();
}

void UISettingsWindow::Refresh()
{
    const GameSettingsManager* manager = GameSettingsManager::Instance();
    if (!manager)
    {
        return;
    }
    // A copy that can be changed, because ValueOf takes a non-const reference; nothing is written
    // to it here.
    GameSettings settings = manager->Current();
    for (size_t i = 0; i < m_Parts.Sliders.size(); ++i)
    {
        const Slider slider = static_cast<Slider>(i);
        const Framework::Settings::IntSetting& range = SettingOf(slider);
        const int value = ValueOf(settings, slider);
        const SliderParts& parts = m_Parts.Sliders[i];
        SetText(parts.Value, std::to_string(value) + (slider == Slider::FieldOfView ? "\u00B0" : "%"));
        if (parts.Fill)
        {
            // The filled share of the range, not of the maximum: a value of 90 between 60 and 120
            // gives 30 / 60 = 0.5. Max must be greater than Min.
            parts.Fill->SetFillAmount(static_cast<float>(value - range.Min) / static_cast<float>(range.Max - range.Min));
        }
        // At an end of the range the button that could go no further is switched off, matching the
        // clamp in Step.
        if (parts.Less)
        {
            parts.Less->SetInteractable(value > range.Min);
        }
        if (parts.More)
        {
            parts.More->SetInteractable(value < range.Max);
        }
    }
    for (size_t i = 0; i < m_Parts.Toggles.size(); ++i)
    {
        const bool on = ValueOf(settings, static_cast<Toggle>(i));
        SetText(m_Parts.Toggles[i].Value, on ? "On" : "Off");
        if (Engine::UIImage* face = m_Parts.Toggles[i].Face)
        {
            UIArt::Dress(*face, on ? "UI/ButtonPrimary" : "UI/ButtonSecondary", on ? UIArt::Lava : UIArt::Sky, 0.5f);
        }
    }
    SetText(m_Parts.LanguageValue,
            settings.Language ? std::string(Engine::LanguageName(*settings.Language)) : std::string("System"));
    for (const BindingParts& binding : m_Parts.Bindings)
    {
        const Engine::ButtonBinding* button = settings.Controls.FindButton(binding.Action);
        // The action is empty when nothing is being rebound, so a named row then shows its
        // bindings. m_RebindPad decides which of the row's two texts gets the dots.
        const bool waiting = binding.Action == m_RebindAction;
        SetText(binding.KeyText, waiting && !m_RebindPad ? "..."
                                 : button ? ListLabel(button->Keys, Engine::InputNames::KeyLabel)
                                          : "-");
        SetText(binding.PadText, waiting && m_RebindPad ? "..."
                                 : button ? ListLabel(button->Pad, Engine::InputNames::PadLabel)
                                          : "-");
    }
}

void UISettingsWindow::ArrangeColumns()
{
    Engine::RectTransform* panel = m_Parts.Panel;
    if (!panel || !m_Parts.GeneralColumn || !m_Parts.ControlsColumn)
    {
        return;
    }
    const glm::vec2 size = panel->Size();
    // A square panel counts as wide.
    const int portrait = size.y > size.x ? 1 : 0;
    // m_Portrait starts at -1, which matches neither layout, so the first pass with a real size
    // arranges the columns. While the width is 0 nothing is stored, and the next update tries
    // again.
    if (portrait == m_Portrait || size.x <= 0.0f)
    {
        return;
    }
    m_Portrait = portrait;
    // The columns sit between the title (top 90) and the status line and buttons (bottom 130).
    if (portrait)
    {
        // With centred pivots and a panel 1000 high, the upper column is 500 - 100 = 400 high
        // around 750 - 40 = 710, so it spans 510 to 910. The lower one is 360 high around 310 and
        // spans 130 to 490, leaving a gap of 20.
        m_Parts.GeneralColumn->SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
        m_Parts.GeneralColumn->SetSizeDelta({-40.0f, -100.0f});
        m_Parts.GeneralColumn->SetAnchoredPosition({0.0f, -40.0f});
        m_Parts.ControlsColumn->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
        m_Parts.ControlsColumn->SetSizeDelta({-40.0f, -140.0f});
        m_Parts.ControlsColumn->SetAnchoredPosition({0.0f, 60.0f});
    }
    else
    {
        // With centred pivots and a panel 1000 wide, each column is 500 - 40 = 460 wide. Shifted
        // 10 towards the middle they span 30 to 490 and 510 to 970: margins of 30 and a gap of 20.
        m_Parts.GeneralColumn->SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
        m_Parts.GeneralColumn->SetSizeDelta({-40.0f, -220.0f});
        m_Parts.GeneralColumn->SetAnchoredPosition({10.0f, 20.0f});
        m_Parts.ControlsColumn->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
        m_Parts.ControlsColumn->SetSizeDelta({-40.0f, -220.0f});
        m_Parts.ControlsColumn->SetAnchoredPosition({-10.0f, 20.0f});
    }
}

} // namespace Framework::UI::Windows
