#pragma once
// How the windowed game runs: the window's size and mode, and the screenshot to take instead of
// playing (--window WxH, --fullscreen, --screenshot FILE --at SECONDS).

#include <optional>
#include <string>

namespace App
{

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
    // Seconds the outcome of a match stays on screen before the next one starts.
    float OutcomeSeconds = 4.0f;
};

} // namespace App
