#pragma once
// The player's settings: volumes, look, field of view, full screen, the colour-blind-safe look, the
// language and the rebound controls. Kept in the save under "Settings." keys; a value missing, out
// of range or unreadable reads as its default.

#include "engine/device/SystemLanguage.h"
#include "engine/input/InputBindings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class KeyValueStore;
}

namespace Framework::Settings
{

// An integer setting's stored key, its range and its default.
struct IntSetting
{
    std::string_view Key;
    int Min;
    int Max;
    int Default;
    int Step;
};

class GameSettings
{
public:
    static constexpr IntSetting MusicVolumeSetting{"Settings.MusicVolume", 0, 100, 70, 10};
    static constexpr IntSetting EffectsVolumeSetting{"Settings.EffectsVolume", 0, 100, 100, 10};
    // Percent of the shipped look speed.
    static constexpr IntSetting LookSensitivitySetting{"Settings.LookSensitivity", 20, 300, 100, 10};
    // Degrees, vertical.
    static constexpr IntSetting FieldOfViewSetting{"Settings.FieldOfView", 50, 100, 60, 5};
    static constexpr std::string_view InvertLookKey = "Settings.InvertLook";
    static constexpr std::string_view FullscreenKey = "Settings.Fullscreen";
    static constexpr std::string_view ColourBlindKey = "Settings.ColourBlindSafe";
    // A language's name ("Japanese"); absent: the system's.
    static constexpr std::string_view LanguageKey = "Settings.Language";
    // + action name: the key names, comma-separated ("Space"); the pad buttons' ("South").
    static constexpr std::string_view KeysKeyPrefix = "Settings.Keys.";
    static constexpr std::string_view PadKeyPrefix = "Settings.Pad.";

    // The buttons a player may rebind, in the order the settings list them.
    static const std::vector<std::string>& RebindableActions();
    // What a player calls an action ("Jump", "Power-up 3: Fishing rod").
    static std::string ActionLabel(std::string_view action);

    int MusicVolume = MusicVolumeSetting.Default;
    int EffectsVolume = EffectsVolumeSetting.Default;
    int LookSensitivity = LookSensitivitySetting.Default;
    bool InvertLook = false;
    int FieldOfView = FieldOfViewSetting.Default;
    bool Fullscreen = false;
    bool ColourBlindSafe = false;
    std::optional<Engine::SystemLanguage> Language;
    // The whole binding table as the player has it (look axes unscaled).
    Engine::InputBindings Controls = Engine::InputBindings::Defaults();

    bool operator==(const GameSettings& other) const;

    static GameSettings Load(const Engine::KeyValueStore& store);
    void Save(Engine::KeyValueStore& store) const;
    // Forgets every stored setting, so the next load reads the defaults.
    static void Clear(Engine::KeyValueStore& store);

    // The binding table the input system gets: Controls with the look axes scaled by the
    // sensitivity, and turned over for an inverted look.
    Engine::InputBindings AppliedBindings() const;

private:
    static int ReadInt(const Engine::KeyValueStore& store, const IntSetting& setting);
    static bool ReadBool(const Engine::KeyValueStore& store, std::string_view key);
};

} // namespace Framework::Settings
