#pragma once
// Keeps the canvas's reference rectangle inside the window whatever its shape: a landscape window
// wider than the reference matches its height, a narrower one its width, and a portrait phone gets
// a reference as wide as the narrowest layout, so nothing falls off a 21:9 monitor and nothing is
// tiny on a 9:19.5 phone.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Framework::UI
{

class UICanvasFit : public Engine::Component
{
public:
    UICanvasFit() = default;
    // landscape: the reference of a landscape window; portraitWidth: the reference width of a
    // portrait one (its height follows the window).
    UICanvasFit(const glm::vec2& landscape, float portraitWidth) : m_Landscape(landscape), m_PortraitWidth(portraitWidth)
    {
    }

    // Picks the canvas's match for the screen size now (each frame does it too).
    void Fit();

protected:
    void OnCreate() override { Fit(); }
    void OnUpdate() override { Fit(); }

private:
    glm::vec2 m_Landscape{1280.0f, 720.0f};
    float m_PortraitWidth = 720.0f;
};

} // namespace Framework::UI
