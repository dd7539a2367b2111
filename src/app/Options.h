#pragma once
// The game's command line: every flag, its help text and its parsed value. Bad input gives one line
// naming the problem and exit code 2.

#include "app/WindowedSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App
{

struct Options
{
    bool Help = false;
    bool Headless = false;
    uint64_t Seed = 1;
    bool SeedGiven = false;
    std::optional<std::string> SavePath;
    std::optional<std::string> Language;
    bool Offline = false;
    // Advertisement loads that fail before the rest succeed (-1: every load); none: the content's.
    std::optional<int> AdLoadFailures;
    std::optional<int> Frames;
    std::optional<std::string> ContentDir;
    std::optional<int> Matches;
    std::optional<float> MatchSeconds; // none: the lava duration of the map and 5 s
    std::optional<std::string> ReportPath;
    // The mixed sound of the whole run is written to this WAV file (mixed in software: the speakers stay silent).
    std::optional<std::string> RecordAudioPath;
    // A shipped map's name or a map file, played instead of the map sequence.
    std::optional<std::string> Map;
    // The player's input stays at zero (what headless runs do anyway).
    bool IdlePlayer = false;
    // The player's character is steered to a finish point through its input (headless: unless idle).
    bool Autopilot = false;
    // The player is knocked over into a ragdoll at this game time (to look at the ragdoll).
    std::optional<float> KnockOverAt;
    std::optional<float> JumpAt;
    // Headless runs print the chat.
    bool ChatLog = false;
    std::optional<std::string> CheckMapPath;
    // Draws every skin's icon into this folder as <Name>.png and exits (needs the window).
    std::optional<std::string> SkinIconsDir;
    struct ScriptedPowerUp
    {
        // The kind's short name ("Shield").
        std::string Kind;
        // Game time of the start, in seconds.
        float At = 0.0f;
    };
    // Power-ups the player starts by itself at given times (--powerup), in the order given.
    std::vector<ScriptedPowerUp> PowerUps;
    // The window and the screenshot (--window, --fullscreen, --screenshot, --at).
    WindowedSettings Window;
    bool ScreenshotAtGiven = false;
};

class OptionParser
{
public:
    // Parses args (without the program name); false with a one-line problem on bad input.
    static bool Parse(const std::vector<std::string>& args, Options& options, std::string& problem);
    static std::string HelpText();
};

} // namespace App
