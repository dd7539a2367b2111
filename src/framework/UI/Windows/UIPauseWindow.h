#pragma once
// The pause screen of a match (the pause button, Esc, the pad's Start): game time stands still while
// it is open and the mouse is free. Resume goes on, Settings opens the settings over it, Leave leaves
// the match as a loss, as the exit button does. Not offered once the match is decided.

#include "controller/Events/GameFinish.h"
#include "controller/Events/GameMatchResult.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class UIButton;
}

namespace Framework::UI::Windows
{

class UIPauseWindow : public Engine::Component
{
public:
    struct Parts
    {
        Engine::UIButton* Resume = nullptr;
        Engine::UIButton* Settings = nullptr;
        Engine::UIButton* Leave = nullptr;
    };

    UIPauseWindow() = default;
    explicit UIPauseWindow(const Parts& parts) : m_Parts(parts) {}

    // The window in the loaded scenes, or nullptr.
    static UIPauseWindow* Find();

    // A match is there (under way or counting down) and not decided.
    bool CanPause() const;
    bool IsPaused() const { return m_IsPaused; }
    void Pause();
    void Resume();
    void Toggle();
    void OpenSettings();
    // Leaves the match: a loss with no finish window.
    void Leave();
    // Esc or the pad's B: closes the settings over it first, else resumes.
    void Back();

    void OnMatchWillStart() { m_Decided = false; }
    // The finish window takes over from a pause screen still open.
    void OnGameFinished(Framework::GameFinish);
    void OnMatchEnded(Framework::GameMatchResult);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Keeps game time still while open (the no-connection notice restarts it when it goes), and
    // closes when the match is gone.
    void OnUpdate() override;

private:
    void Listen(bool on);
    void Close();

    Parts m_Parts;
    bool m_IsPaused = false;
    bool m_Decided = false;
};

} // namespace Framework::UI::Windows
