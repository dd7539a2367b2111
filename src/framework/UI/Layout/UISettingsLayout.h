#pragma once
// Builds the settings window on a canvas of its own, above the menu, the match and the pause screen
// and below the no-connection notice: a cream panel with the general settings in one column and the
// controls in the other, a status line, "Reset to defaults" and Close.

namespace Engine
{
class Transform;
}

namespace Framework::UI::Windows
{
class UISettingsWindow;
}

namespace Framework::UI
{

class UISettingsLayout
{
public:
    static constexpr int SortOrder = 60;

    // The window, built closed.
    static Windows::UISettingsWindow& Build();
    // The menu's Settings button in its right-hand column.
    static void BuildMenuButton(Engine::Transform& menuWindow);
};

} // namespace Framework::UI
