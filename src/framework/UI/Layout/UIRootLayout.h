#pragma once
// Builds the game's whole interface in code: the canvas and under it the menu, the match's screens
// and touch controls, the count-down, the finish window and the load screen, with the UI manager
// over them; and the no-connection popup on a canvas of its own above everything.

#include "framework/UI/UIManager.h"

namespace Engine
{
class SceneObject;
}

namespace Framework::UI
{

class UIRootLayout
{
public:
    // The canvas's reference size: every screen is laid out for it and kept inside the window.
    static constexpr float ReferenceWidth = 1280.0f;
    static constexpr float ReferenceHeight = 720.0f;
    // A portrait phone's reference width: the widest screen layout fits in it.
    static constexpr float PortraitWidth = 720.0f;

    struct Options
    {
        // The on-screen touch controls show in every match.
        bool Touch = false;
        Chatting::FakeChat* FakeChat = nullptr;
    };

    // Builds it all under a new root object "UI" and returns the root. The UI manager is on it.
    static Engine::SceneObject& Build(const Options& options);
};

} // namespace Framework::UI
