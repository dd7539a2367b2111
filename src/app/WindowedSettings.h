#pragma once
// How the windowed game runs: the window's size and mode, the screenshot to take instead of playing
// (--window WxH, --fullscreen, --screenshot FILE --at SECONDS), the screen to go to by itself
// (--screen), matches started without the menu (--autostart) and the touch controls (--touch).

#include <optional>
#include <string>

namespace App
{

// The screen a run brings itself to: the menu, a match under way, or the finish window of a match
// played to its decision, or a window of the menu.
enum class StartScreen
{
    Menu,
    Match,
    Finish,
    // The menu's shop window, on the skins page.
    Shop,
    // A match under way with its chat window open and messages in it.
    Chat,
    // The menu with its gift popup open and a gift ready in it.
    Gifts,
};

struct WindowedSettings
{
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    // Keyboard, mouse, pad and touch reach the player; off for --idle-player.
    bool DesktopInput = true;
    // When set, the run renders until game time ScreenshotAt, writes the frame there and ends.
    std::optional<std::string> ScreenshotPath;
    float ScreenshotAt = 5.0f;
    // Seconds the outcome of a match stays on screen before the next one starts (--autostart).
    float OutcomeSeconds = 4.0f;
    // With a screen, ScreenshotAt counts from the moment that screen appeared.
    std::optional<StartScreen> Screen;
    // Matches start at once and the finish window closes by itself, with no menu in between.
    bool Autostart = false;
    // The on-screen stick and buttons are drawn and read from the start.
    bool Touch = false;
};

} // namespace App
