#pragma once
// Keeps the canvas's reference rectangle inside the window whatever its shape: a window wider than
// the reference matches its height, a taller one its width, so nothing designed for the reference
// falls off a 21:9 monitor or a 9:19.5 phone.

#include "engine/scene/Component.h"

namespace Framework::UI
{

class UICanvasFit : public Engine::Component
{
public:
    // Picks the canvas's match for the screen size now (each frame does it too).
    void Fit();

protected:
    void OnCreate() override { Fit(); }
    void OnUpdate() override { Fit(); }
};

} // namespace Framework::UI
