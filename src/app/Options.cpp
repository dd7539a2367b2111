/*
 * Turns the command line into an Options value by way of one table of flags. Each row pairs a
 * flag's name and help with a function that checks its text and stores the result. Parse finds the
 * row for each argument and runs that function, then tests the combinations of flags that no
 * single row can judge. HelpText prints the same rows, so a flag added to the table is both
 * accepted and listed.
 */
#include "app/Options.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace App
{
namespace
{

// One row of the flag table. Parse matches Name, uses Value to decide whether to fetch a value,
// and then calls Apply.
struct Flag
{
    const char* Name;
    // The placeholder shown in the help and in the "needs a value" problem; being non-null is also
    // what makes Parse take a value.
    const char* Value; // nullptr for a switch
    const char* Help;
    // Gets the value text, which is empty for a switch. On false it must have filled the last
    // argument, because Parse returns without adding a message. The switches return their own
    // assignment, such as o.Help = true, which is both the store and the success result.
    std::function<bool(Options&, const std::string&, std::string&)> Apply;
};

// Every number flag reads its value one way: the whole text in decimal, without spaces, a plus
// sign or a base prefix ("0x10", " 5" and "+5" are refused by each of them).
template <class T> bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it can't use and still reports success, so "12abc"
    // is refused only because ptr has not reached the end. A number too large for T comes back as
    // an error. out may already be changed when this returns false, as "12abc" leaves 12 in it.
    return error == std::errc() && ptr == end && !text.empty();
}

// A number of seconds; infinities and NaN fail every range check the callers make.
bool ParseSeconds(const std::string& text, float& out)
{
    // from_chars accepts the words "inf" and "nan" for a float, so a successful parse alone does
    // not prove a usable number. Exponents are fine: "1e3" is 1000.
    return ParseNumber(text, out) && std::isfinite(out);
}

// The value as a problem quotes it: cut, and kept on one line.
std::string Shown(const std::string& value)
{
    return "'" + Engine::Log::Excerpt(value) + "'";
}

// A flag naming a game time from 0 to an hour, kept in the given field.
std::function<bool(Options&, const std::string&, std::string&)> GameTimeFlag(const char* name,
                                                                            std::optional<float> Options::*field)
{
    // Only the name pointer is captured, not its text, so the caller must pass a string that
    // outlives the table, as a literal does.
    return [name, field](Options& o, const std::string& v, std::string& problem) {
        float seconds = 0.0f;
        // Both ends count: 0 and 3600 are accepted, while -1 and 3600.5 are refused.
        if (!ParseSeconds(v, seconds) || !(seconds >= 0.0f) || seconds > 3600.0f)
        {
            problem = std::string(name) + " needs a game time from 0 to 3600 seconds, not " + Shown(v);
            return false;
        }
        o.*field = seconds;
        return true;
    };
}

const std::vector<Flag>& Flags()
{
    // Built on the first call and shared by all later ones. The order of the rows is the order of
    // the help text; Parse does not depend on it as long as the names differ.
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "Show this help and exit (also -h).",
         [](Options& o, const std::string&, std::string&) { return o.Help = true; }},
        {"--headless", nullptr, "Run without a window or audio device (the default when there is no display).",
         [](Options& o, const std::string&, std::string&) { return o.Headless = true; }},
        {"--seed", "N", "Seed of the random source (default 1); the same seed gives the same headless run.",
         [](Options& o, const std::string& v, std::string& problem) {
             // Tells an explicit "--seed 1" from the default, which is 1 as well.
             o.SeedGiven = true;
             // Seed is unsigned, and from_chars takes a minus sign only for signed types, so "-1"
             // is refused here without a range check.
             if (!ParseNumber(v, o.Seed))
             {
                 problem = "--seed needs a whole number of zero or more, not " + Shown(v);
                 return false;
             }
             return true;
         }},
        {"--save", "PATH", "Keep the save in PATH instead of the user's data folder.",
         [](Options& o, const std::string& v, std::string& problem) {
             // An empty value can still reach this point, as "--save=" or as an empty argument;
             // Parse only makes sure that a value was given.
             if (v.empty())
             {
                 problem = "--save needs a file path";
                 return false;
             }
             // Given twice, the later path replaces the earlier one. The other flags that store a
             // single value behave the same way.
             o.SavePath = v;
             return true;
         }},
        {"--lang", "LANGUAGE", "Play as if the system language were LANGUAGE (English, pt_BR, ja, ...).",
         [](Options& o, const std::string& v, std::string& problem) {
             if (v.empty())
             {
                 problem = "--lang needs a language";
                 return false;
             }
             o.Language = v;
             return true;
         }},
        {"--offline", nullptr, "Behave as if the device had no internet connection.",
         [](Options& o, const std::string&, std::string&) { return o.Offline = true; }},
        {"--ad-load-failures", "N", "Make the first N advertisement loads fail (-1: every one), to watch the retries.",
         [](Options& o, const std::string& v, std::string& problem) {
             int failures = 0;
             // The number goes into a local first, so the option stays unset unless the range
             // check passes too. -1 is inside the range because it stands for every load.
             if (!ParseNumber(v, failures) || failures < -1 || failures > 1000)
             {
                 problem = "--ad-load-failures needs a whole number from -1 to 1000, not " + Shown(v);
                 return false;
             }
             o.AdLoadFailures = failures;
             return true;
         }},
        {"--frames", "N", "Run N frames headless on the menu and exit, instead of playing matches.",
         [](Options& o, const std::string& v, std::string& problem) {
             int frames = 0;
             // Zero is accepted and stored, which differs from leaving the flag out: the optional
             // then holds a value, and the combination checks in Parse treat the flag as given.
             if (!ParseNumber(v, frames) || frames < 0)
             {
                 problem = "--frames needs a whole number of zero or more, not " + Shown(v);
                 return false;
             }
             o.Frames = frames;
             return true;
         }},
        {"--matches", "N", "Play N matches in a row headless and print one line per match (default 1).",
         [](Options& o, const std::string& v, std::string& problem) {
             int matches = 0;
             if (!ParseNumber(v, matches) || matches < 0)
             {
                 problem = "--matches needs a whole number of zero or more, not " + Shown(v);
                 return false;
             }
             o.Matches = matches;
             return true;
         }},
        {"--match-seconds", "S", "End each headless match after S seconds of game time unless it is decided (default: the map's lava time and 5).",
         [](Options& o, const std::string& v, std::string& problem) {
             float seconds = 0.0f;
             // Unlike the game times, zero is refused here: a match needs a length above 0, and
             // 3600 is the longest.
             if (!ParseSeconds(v, seconds) || !(seconds > 0.0f) || seconds > 3600.0f)
             {
                 problem = "--match-seconds needs a number of seconds above 0 and at most 3600, not " + Shown(v);
                 return false;
             }
             o.MatchSeconds = seconds;
             return true;
         }},
        {"--report", "FILE", "Also write the headless matches as JSON to FILE.",
         [](Options& o, const std::string& v, std::string& problem) {
             if (v.empty())
             {
                 problem = "--report needs a file path";
                 return false;
             }
             o.ReportPath = v;
             return true;
         }},
        {"--record-audio", "FILE", "Write the run's mixed sound, headless too, to the WAV file FILE (the speakers stay silent).",
         [](Options& o, const std::string& v, std::string& problem) {
             if (v.empty())
             {
                 problem = "--record-audio needs a file path";
                 return false;
             }
             o.RecordAudioPath = v;
             return true;
         }},
        {"--map", "NAME|FILE", "Play the shipped map NAME (SpiralTower, SkyIslands, CliffFace) or the map file FILE.",
         [](Options& o, const std::string& v, std::string& problem) {
             // Only emptiness is checked at this point. Whether the text names a shipped map or a
             // readable file is not decided during parsing.
             if (v.empty())
             {
                 problem = "--map needs a map name or a map file";
                 return false;
             }
             o.Map = v;
             return true;
         }},
        {"--idle-player", nullptr, "Keep the player still: no autopilot headless, and in the window no device is read.",
         [](Options& o, const std::string&, std::string&) { return o.IdlePlayer = true; }},
        {"--autopilot", nullptr,
         "Let the game drive the player to a finish point as the bots find theirs (the default headless); in the window any key, click or pad button takes over.",
         [](Options& o, const std::string&, std::string&) { return o.Autopilot = true; }},
        {"--powerup", "KIND@SECONDS",
         "Have the player start the power-up KIND (Bat, Booster, Fishing, Freezing, Invisibility, Lightning, Shield) at that game time; repeatable.",
         [](Options& o, const std::string& v, std::string& problem) {
             static const std::vector<std::string> kinds = {"Bat",          "Booster",   "Fishing", "Freezing",
                                                            "Invisibility", "Lightning", "Shield"};
             // "Shield@3" splits at index 6 into the kind "Shield" and the seconds text "3". The
             // split is at the first '@', so "Shield@3@4" leaves "3@4", which is not a number.
             const size_t at = v.find('@');
             float seconds = 0.0f;
             const std::string kind = v.substr(0, at);
             // The missing '@' has to be tested first. Without one, kind is the whole text, so a
             // bare "Shield" would pass the list, and at + 1 would wrap round to 0. Kinds must
             // match in case as well.
             if (at == std::string::npos || std::find(kinds.begin(), kinds.end(), kind) == kinds.end() ||
                 !ParseSeconds(v.substr(at + 1), seconds) || !(seconds >= 0.0f) || seconds > 3600.0f)
             {
                 problem = "--powerup needs a kind and a game time like Shield@3 (kinds: Bat, Booster, Fishing, "
                           "Freezing, Invisibility, Lightning, Shield; 0 to 3600 s), not " + Shown(v);
                 return false;
             }
             // Adds to the list instead of replacing a value, so repeated flags pile up in command
             // line order, which need not be time order.
             o.PowerUps.push_back({kind, seconds});
             return true;
         }},
        {"--chat-log", nullptr, "Print every chat message of a headless run as `chat <game seconds> <speaker>: <text>`.",
         [](Options& o, const std::string&, std::string&) { return o.ChatLog = true; }},
        {"--check-map", "FILE", "Check the map file FILE, print what is wrong with it and exit (0 good, 2 bad).",
         [](Options& o, const std::string& v, std::string& problem) {
             if (v.empty())
             {
                 problem = "--check-map needs a map file";
                 return false;
             }
             o.CheckMapPath = v;
             return true;
         }},
        {"--skin-icons", "DIR", "Draw every skin's shop icon from its model, write them to DIR as <Name>.png and exit (needs a display).",
         [](Options& o, const std::string& v, std::string& problem) {
             if (v.empty())
             {
                 problem = "--skin-icons needs a folder";
                 return false;
             }
             o.SkinIconsDir = v;
             return true;
         }},
        {"--window", "WxH", "Open the game window at W by H pixels (default 1280x720).",
         [](Options& o, const std::string& v, std::string& problem) {
             // "1280x720" splits at index 4 into 1280 and 720. The separator is a lower-case x,
             // and a second one fails, since "720x2" is not wholly a number.
             size_t x = v.find('x');
             int width = 0;
             int height = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), width) ||
                 !ParseNumber(v.substr(x + 1), height) || width < 160 || height < 120 || width > 16384 ||
                 height > 16384)
             {
                 problem = "--window needs a size like 1280x720 (160x120 to 16384x16384), not " + Shown(v);
                 return false;
             }
             // Both sides are stored only after both have passed, so a bad height never leaves a
             // new width behind.
             o.Window.Width = width;
             o.Window.Height = height;
             return true;
         }},
        {"--fullscreen", nullptr, "Play full screen on the desktop's display mode.",
         [](Options& o, const std::string&, std::string&) { return o.Window.Fullscreen = true; }},
        {"--screenshot", "FILE", "Render the game, write the frame at the game time --at gives to the PNG FILE and exit.",
         [](Options& o, const std::string& v, std::string& problem) {
             if (v.empty())
             {
                 problem = "--screenshot needs a file path";
                 return false;
             }
             o.Window.ScreenshotPath = v;
             return true;
         }},
        {"--at", "SECONDS", "Game time of the --screenshot frame (default 5).",
         [](Options& o, const std::string& v, std::string& problem) {
             float seconds = 0.0f;
             if (!ParseSeconds(v, seconds) || !(seconds >= 0.0f) || seconds > 3600.0f)
             {
                 problem = "--at needs a game time from 0 to 3600 seconds, not " + Shown(v);
                 return false;
             }
             o.Window.ScreenshotAt = seconds;
             // Lets Parse refuse --at without --screenshot. The time alone could not show it,
             // because giving the default value looks the same as giving nothing. This second
             // field is also why the flag has its own function instead of using GameTimeFlag.
             o.ScreenshotAtGiven = true;
             return true;
         }},
        {"--knock-over", "SECONDS", "Knock the player over into a ragdoll at SECONDS of game time, to look at it.",
         GameTimeFlag("--knock-over", &Options::KnockOverAt)},
        {"--jump", "SECONDS", "Have the player jump at SECONDS of game time, to look at the jump (with --screenshot at its top, 0.32 s later).",
         GameTimeFlag("--jump", &Options::JumpAt)},
        {"--screen", "NAME", "Bring the window to the screen NAME by itself: menu, match (a match under way), finish (a match played to its decision, then the finish window), shop (the shop window over the menu), chat (a match with its chat window open and messages in it), gifts (the menu's gift popup with a gift ready), settings (the settings window over the menu) or pause (the pause screen over a match under way); --at then counts from the moment it appeared.",
         [](Options& o, const std::string& v, std::string& problem) {
             // Named as --help and the error list them.
             static constexpr std::pair<std::string_view, StartScreen> Screens[] = {
                 {"menu", StartScreen::Menu},         {"match", StartScreen::Match}, {"finish", StartScreen::Finish},
                 {"shop", StartScreen::Shop},         {"chat", StartScreen::Chat},   {"gifts", StartScreen::Gifts},
                 {"settings", StartScreen::Settings}, {"pause", StartScreen::Pause},
             };
             // The comparison is exact, so "Menu" is refused. A new screen needs a row here and
             // its name in both the help and the problem text.
             const auto* found = std::find_if(std::begin(Screens), std::end(Screens),
                                              [&v](const auto& screen) { return screen.first == v; });
             if (found == std::end(Screens))
             {
                 problem = "--screen needs menu, match, finish, shop, chat, gifts, settings or pause, not " + Shown(v);
                 return false;
             }
             o.Window.Screen = found->second;
             return true;
         }},
        {"--autostart", nullptr, "Start matches at once in the window and close each finish window by itself, with no menu in between.",
         [](Options& o, const std::string&, std::string&) { return o.Window.Autostart = true; }},
        {"--touch", nullptr, "Draw the on-screen touch controls (stick, look area, jump, crouch, sprint, push) and play with them.",
         [](Options& o, const std::string&, std::string&) { return o.Window.Touch = true; }},
        {"--content", "DIR", "Load the game's content from DIR instead of the installed content folder.",
         [](Options& o, const std::string& v, std::string& problem) {
             if (v.empty())
             {
                 problem = "--content needs a folder";
                 return false;
             }
             o.ContentDir = v;
             return true;
         }},
    };
    return flags;
}

} // namespace

// Works from left to right and stops at the first problem, leaving in options whatever the earlier
// flags stored; callers should use options only after true. problem is written only on failure.
bool OptionParser::Parse(const std::vector<std::string>& args, Options& options, std::string& problem)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        // Only the exact text "-h" is rewritten; every other name has to match a row in full, with
        // no shortened forms.
        std::string name = args[i] == "-h" ? std::string("--help") : args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--save=a=b" gives the name "--save" and the value "a=b".
        // "--save=" gives a value that is present but empty, which the flag itself then judges.
        if (size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos)
        {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags())
        {
            if (name == candidate.Name)
            {
                flag = &candidate;
                break;
            }
        }
        if (!flag)
        {
            problem = "unknown option " + Shown(args[i]) + " (see --help)";
            return false;
        }
        std::string value;
        if (flag->Value)
        {
            if (inlineValue)
            {
                value = *inlineValue;
            }
            else if (i + 1 < args.size())
            {
                // Takes the next argument whatever it looks like and steps past it, so the loop
                // does not read it as a flag. This is what lets "--ad-load-failures -1" work; it
                // also means "--save --offline" stores "--offline" as the path.
                value = args[++i];
            }
            else
            {
                problem = std::string(flag->Name) + " needs a value (" + flag->Value + ")";
                return false;
            }
        }
        else if (inlineValue)
        {
            problem = std::string(flag->Name) + " takes no value";
            return false;
        }
        if (!flag->Apply(options, value, problem))
        {
            return false;
        }
    }
    // The combination checks wait until all arguments are read, so the order of flags does not
    // matter: "--at 3 --screenshot a.png" passes just as the reverse does.
    if (options.ScreenshotAtGiven && !options.Window.ScreenshotPath)
    {
        problem = "--at only goes with --screenshot FILE";
        return false;
    }
    if (options.Window.ScreenshotPath && options.Headless)
    {
        problem = "--screenshot needs the window; leave out --headless";
        return false;
    }
    if (options.Window.Screen && options.Headless)
    {
        problem = "--screen needs the window; leave out --headless";
        return false;
    }
    // These test whether a value is present, not its size, so "--matches 0" conflicts with
    // --screenshot too.
    if (options.Window.ScreenshotPath && (options.Frames || options.Matches))
    {
        problem = "--screenshot is a run of its own; leave out --frames and --matches";
        return false;
    }
    if (options.SkinIconsDir && (options.Headless || options.Frames || options.Matches || options.Window.ScreenshotPath))
    {
        problem = "--skin-icons is a run of its own that needs the window; leave out --headless, --frames, --matches and --screenshot";
        return false;
    }
    return true;
}

std::string OptionParser::HelpText()
{
    std::ostringstream text;
    text << "Usage: molten-summit [options]\n\n"
            "Molten Summit: climb to the top before the lava does.\n\nOptions:\n";
    for (const Flag& flag : Flags())
    {
        std::string head = std::string("  ") + flag.Name + (flag.Value ? std::string(" ") + flag.Value : "");
        text << head;
        // Pads the flag column to 22 characters: "  --help" is 8 long and gets 14 spaces. A head
        // of 22 or more, such as the 24 of "  --powerup KIND@SECONDS", gets a single space.
        // Comparing first matters because the sizes are unsigned and 22 - 24 would wrap to a huge
        // count.
        text << std::string(head.size() < 22 ? 22 - head.size() : 1, ' ') << flag.Help << "\n";
    }
    text << "\nExit codes: 0 success, 2 bad command line, save path or content.\n";
    return text.str();
}

} // namespace App
