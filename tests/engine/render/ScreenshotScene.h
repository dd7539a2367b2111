#pragma once
// A small lit test scene: ground, a few primitives on a bone-like hierarchy, a lava pool, a
// nickname label, a sprite, a line and a HUD overlay, seen by a main camera under a shadowing sun.

namespace Tests
{

class ScreenshotScene
{
public:
    static void Build();
};

} // namespace Tests
