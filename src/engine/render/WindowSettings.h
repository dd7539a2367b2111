#pragma once
// How the game window opens: size in pixels, fullscreen, vsync and title.

#include <string>

namespace Engine
{

struct WindowSettings
{
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    // Off by default: the frame limiter paces the windowed game.
    bool VSync = false;
    std::string Title = "Molten Summit";
};

} // namespace Engine
