/*
 * Turns the player's settings into stored text and numbers and back, and into the bindings the
 * input system gets. Load starts from the defaults and lets a stored value in only when it passes
 * its check; a bad one costs just that setting, while a clash among the buttons costs all the
 * rebound controls. Save writes every number and flag but only the key lists that differ from the
 * shipped ones, and Clear deletes the same keys, so the three must agree on the set. Controls
 * stays unscaled: AppliedBindings puts sensitivity and inversion into a copy.
 */
#include "framework/Settings/GameSettings.h"

#include "engine/input/InputNames.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <set>

namespace Framework::Settings
{
namespace
{
bool SameKeys(const Engine::ButtonBinding& a, const Engine::ButtonBinding& b)
{
    return a.Name == b.Name && a.Keys == b.Keys && a.Pad == b.Pad;
}

// The names are views into text, so they last only as long as the string behind it. "A,,B" gives
// "A", "" and "B", but "A," gives "A" alone, since the loop ends once nothing is left.
std::vector<std::string_view> SplitNames(std::string_view text)
{
    std::vector<std::string_view> names;
    while (!text.empty())
    {
        const size_t comma = text.find(',');
        names.push_back(text.substr(0, comma));
        // After the last name the rest has to be emptied explicitly: npos + 1 wraps to 0, and the
        // same text would be split for ever.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return names;
}

// Every name must be known and the list not empty; anything else is no list at all.
template <class T, class Parse> std::optional<std::vector<T>> ParseList(std::string_view text, Parse parse)
{
    std::vector<T> values;
    for (std::string_view name : SplitNames(text))
    {
        const std::optional<T> value = parse(name);
        // A name given twice also spoils the list; HasClash would otherwise count the repeat as a
        // clash and drop every rebound control.
        if (!value || std::find(values.begin(), values.end(), *value) != values.end())
        {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    if (values.empty())
    {
        return std::nullopt;
    }
    return values;
}

template <class T, class Name> std::string JoinNames(const std::vector<T>& values, Name name)
{
    std::string text;
    for (const T& value : values)
    {
        if (!text.empty())
        {
            text += ',';
        }
        text += name(value);
    }
    return text;
}

// A key or pad button feeding two actions (or an action and the movement) would do both at once.
bool HasClash(const Engine::InputBindings& bindings)
{
    std::set<Engine::Key> keys;
    std::set<Engine::GamepadButton> pads;
    for (const Engine::AxisBinding& axis : bindings.Axes)
    {
        // The axes go in first and their insert results are not looked at, so two axes may share a
        // key; only a button that meets a key already in the set is a clash.
        keys.insert(axis.Positive.begin(), axis.Positive.end());
        keys.insert(axis.Negative.begin(), axis.Negative.end());
    }
    for (const Engine::ButtonBinding& button : bindings.Buttons)
    {
        for (Engine::Key key : button.Keys)
        {
            if (!keys.insert(key).second)
            {
                return true;
            }
        }
        for (Engine::GamepadButton pad : button.Pad)
        {
            if (!pads.insert(pad).second)
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace

// Load, Save and Clear build the stored keys from these names, so a renamed action no longer finds
// the binding saved under its old name. The list is built on the first call and lives to the
// program's end.
const std::vector<std::string>& GameSettings::RebindableActions()
{
    static const std::vector<std::string> actions{"Jump",     "Crouch",   "Sprint",   "Interact", "Push",
                                                  "PowerUp1", "PowerUp2", "PowerUp3", "PowerUp4", "PowerUp5",
                                                  "PowerUp6", "PowerUp7"};
    return actions;
}

std::string GameSettings::ActionLabel(std::string_view action)
{
    // In the power-up buttons' order.
    static constexpr std::string_view PowerUps[] = {"Bat",          "Booster",   "Fishing rod", "Freeze",
                                                    "Invisibility", "Lightning", "Shield"};
    // "PowerUp3" has its digit at index 7, and '3' - '1' = 2 picks "Fishing rod". The size and
    // digit tests keep the index within 0 to 6; other names come back unchanged.
    if (action.starts_with("PowerUp") && action.size() == 8 && action[7] >= '1' && action[7] <= '7')
    {
        return std::string(PowerUps[action[7] - '1']);
    }
    return std::string(action);
}

// The axes of Controls take no part in the comparison: Load takes them from the defaults and no
// stored key holds them.
bool GameSettings::operator==(const GameSettings& other) const
{
    if (MusicVolume != other.MusicVolume || EffectsVolume != other.EffectsVolume ||
        LookSensitivity != other.LookSensitivity || InvertLook != other.InvertLook ||
        FieldOfView != other.FieldOfView || Fullscreen != other.Fullscreen ||
        ColourBlindSafe != other.ColourBlindSafe || Language != other.Language ||
        Controls.Buttons.size() != other.Controls.Buttons.size())
    {
        return false;
    }
    for (size_t i = 0; i < Controls.Buttons.size(); ++i)
    {
        if (!SameKeys(Controls.Buttons[i], other.Controls.Buttons[i]))
        {
            return false;
        }
    }
    return true;
}

// A value out of range falls back to the default instead of the nearest limit: a stored music
// volume of 150 reads as 70, not 100. Step is not checked, so 73 is kept.
int GameSettings::ReadInt(const Engine::KeyValueStore& store, const IntSetting& setting)
{
    const int value = store.GetInt(setting.Key, setting.Default);
    return value < setting.Min || value > setting.Max ? setting.Default : value;
}

bool GameSettings::ReadBool(const Engine::KeyValueStore& store, std::string_view key)
{
    // Anything but 1 and 0 reads as the default, off.
    return store.GetInt(key, 0) == 1;
}

GameSettings GameSettings::Load(const Engine::KeyValueStore& store)
{
    GameSettings settings;
    settings.MusicVolume = ReadInt(store, MusicVolumeSetting);
    settings.EffectsVolume = ReadInt(store, EffectsVolumeSetting);
    settings.LookSensitivity = ReadInt(store, LookSensitivitySetting);
    settings.FieldOfView = ReadInt(store, FieldOfViewSetting);
    settings.InvertLook = ReadBool(store, InvertLookKey);
    settings.Fullscreen = ReadBool(store, FullscreenKey);
    settings.ColourBlindSafe = ReadBool(store, ColourBlindKey);
    if (store.HasKey(LanguageKey))
    {
        // A name that does not parse, or parses to Unknown, leaves Language empty, which stands
        // for the system's language.
        const std::optional<Engine::SystemLanguage> language = Engine::ParseLanguage(store.GetString(LanguageKey));
        if (language && *language != Engine::SystemLanguage::Unknown)
        {
            settings.Language = language;
        }
    }

    Engine::InputBindings controls = Engine::InputBindings::Defaults();
    for (const std::string& action : RebindableActions())
    {
        Engine::ButtonBinding* button = controls.FindButton(action);
        if (!button)
        {
            continue;
        }
        const std::string keysKey = std::string(KeysKeyPrefix) + action;
        if (store.HasKey(keysKey))
        {
            // An unreadable list leaves the shipped keys in place, and the pad list below is
            // judged on its own.
            if (auto keys = ParseList<Engine::Key>(store.GetString(keysKey), Engine::InputNames::ParseKey))
            {
                button->Keys = std::move(*keys);
            }
        }
        const std::string padKey = std::string(PadKeyPrefix) + action;
        if (store.HasKey(padKey))
        {
            if (auto pad = ParseList<Engine::GamepadButton>(store.GetString(padKey), Engine::InputNames::ParsePad))
            {
                button->Pad = std::move(*pad);
            }
        }
    }
    // Stored bindings that clash (edited by hand, or from an older game) are not half kept.
    settings.Controls = HasClash(controls) ? Engine::InputBindings::Defaults() : std::move(controls);
    return settings;
}

void GameSettings::Save(Engine::KeyValueStore& store) const
{
    store.SetInt(MusicVolumeSetting.Key, MusicVolume);
    store.SetInt(EffectsVolumeSetting.Key, EffectsVolume);
    store.SetInt(LookSensitivitySetting.Key, LookSensitivity);
    store.SetInt(FieldOfViewSetting.Key, FieldOfView);
    store.SetInt(InvertLookKey, InvertLook ? 1 : 0);
    store.SetInt(FullscreenKey, Fullscreen ? 1 : 0);
    store.SetInt(ColourBlindKey, ColourBlindSafe ? 1 : 0);
    // A missing key is how the system's language is remembered, so an earlier choice has to be
    // deleted here.
    if (Language)
    {
        store.SetString(LanguageKey, Engine::LanguageName(*Language));
    }
    else
    {
        store.DeleteKey(LanguageKey);
    }
    const Engine::InputBindings defaults = Engine::InputBindings::Defaults();
    for (const std::string& action : RebindableActions())
    {
        const std::string keysKey = std::string(KeysKeyPrefix) + action;
        const std::string padKey = std::string(PadKeyPrefix) + action;
        const Engine::ButtonBinding* found = Controls.FindButton(action);
        const Engine::ButtonBinding* shipped = defaults.FindButton(action);
        // Only what the player changed is kept, so a later game's new defaults still reach them.
        if (!found || found->Keys.empty() ||
            (shipped && found->Keys == shipped->Keys))
        {
            // Deleting matters as much as writing: a list stored by an earlier save would
            // otherwise come back on the next load.
            store.DeleteKey(keysKey);
        }
        else
        {
            store.SetString(keysKey, JoinNames(found->Keys, Engine::InputNames::KeyName));
        }
        if (!found || found->Pad.empty() ||
            (shipped && found->Pad == shipped->Pad))
        {
            store.DeleteKey(padKey);
        }
        else
        {
            store.SetString(padKey, JoinNames(found->Pad, Engine::InputNames::PadName));
        }
    }
}

void GameSettings::Clear(Engine::KeyValueStore& store)
{
    // A new setting's key belongs in this list too, or its old value would outlive a reset.
    for (std::string_view key : {MusicVolumeSetting.Key, EffectsVolumeSetting.Key, LookSensitivitySetting.Key,
                                 FieldOfViewSetting.Key, InvertLookKey, FullscreenKey, ColourBlindKey, LanguageKey})
    {
        store.DeleteKey(key);
    }
    for (const std::string& action : RebindableActions())
    {
        store.DeleteKey(std::string(KeysKeyPrefix) + action);
        store.DeleteKey(std::string(PadKeyPrefix) + action);
    }
}

Engine::InputBindings GameSettings::AppliedBindings() const
{
    // Works on a copy, because scaling Controls itself would multiply the sensitivity in again on
    // each call.
    Engine::InputBindings bindings = Controls;
    const float sensitivity = static_cast<float>(LookSensitivity) / 100.0f;
    for (Engine::AxisBinding& axis : bindings.Axes)
    {
        if (axis.Name != "Mouse X" && axis.Name != "Mouse Y")
        {
            continue;
        }
        const float sign = InvertLook && axis.Name == "Mouse Y" ? -1.0f : 1.0f;
        for (Engine::DeviceAxisBinding& device : axis.Devices)
        {
            // The device's own scale stays a factor: 0.1 at a sensitivity of 150 with the look
            // inverted becomes 0.1 * 1.5 * -1 = -0.15 on Mouse Y and 0.15 on Mouse X.
            device.Scale *= sensitivity * sign;
        }
    }
    return bindings;
}

} // namespace Framework::Settings
