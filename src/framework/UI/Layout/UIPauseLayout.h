#pragma once
// Builds the pause screen on a canvas of its own over the match: a dimmed backdrop and a panel with
// "Paused", Resume, Settings and Leave.

namespace Framework::UI::Windows
{
class UIPauseWindow;
}

namespace Framework::UI
{

class UIPauseLayout
{
public:
    // Over the match and its touch controls, under the settings window.
    static constexpr int SortOrder = 50;

    // The window, built closed.
    static Windows::UIPauseWindow& Build();
};

} // namespace Framework::UI
