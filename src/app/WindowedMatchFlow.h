#pragma once
// The windowed game's road between the screens: the menu, a game asked for (the map loading, the
// characters spawning, the count-down), the match, its finish window, and back. The buttons of the
// screens drive the game themselves; this follows them, adds the keys (Enter plays, Esc leaves a
// match, closes the finish window or, on the menu, quits) and, when asked, starts games at once and
// closes each finish window by itself after a few seconds. The mouse is free on the screens and
// held for looking around in a match.
//
// Each stage says what the flow waits for. Whatever the game is doing when a key comes (a map still
// loading, a match spawning), leaving first brings it back to no match and no map, so no order of
// keys strands it.

#include "controller/Events/GameFinish.h"
#include "controller/Events/GameMatchResult.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Framework::UI
{
class UITouchControls;
}

namespace Framework::UI::Windows
{
class UIPauseWindow;
class UISettingsWindow;
} // namespace Framework::UI::Windows

namespace App
{

class WindowedMatchFlow : public Engine::Component
{
public:
    enum class Stage
    {
        Menu,     // waits for a start (the start button, Enter, or at once when starting by itself)
        Starting, // a game was asked for: waits for its match to be under way
        Playing,  // waits for the match's outcome
        Finished, // the finish window is open: waits for one of its buttons (or closes it by itself)
        Leaving,  // the player left: waits for the game to be gone, then the menu
    };

    struct Settings
    {
        // Games start without anyone pressing start.
        bool StartAtOnce = false;
        // When set, the finish window closes by itself after this many seconds.
        std::optional<float> CloseFinishAfter;
        // The mouse is held for looking around while a match is under way (and free elsewhere).
        bool CaptureMouseInMatch = false;
        // The settings window opens over the menu once it shows.
        bool OpenSettings = false;
        // The shop opens over the menu, on its skins page, once the menu is first up.
        bool OpenShop = false;
        // The first match pauses a second after it got under way.
        bool PauseOnceWarm = false;
    };

    WindowedMatchFlow() = default;
    explicit WindowedMatchFlow(const Settings& settings) : m_Settings(settings) {}

    Stage CurrentStage() const { return m_Stage; }
    // The last game asked for loaded no map.
    bool LoadFailed() const { return m_LoadFailed; }
    // Asks for a game, as the start button does, as soon as the last one has gone.
    void RequestStart() { m_StartWanted = true; }
    // Leaves what is going on as Esc (or the pad's B) does.
    void Back();
    // The menu's exit button: on the menu, the game ends.
    void OnMenuExit();
    // The settings window is open.
    bool SettingsShown() const;
    // The pause screen is open.
    bool Paused() const;

    void OnGameFinished(Framework::GameFinish finish);
    void OnMatchEnded(Framework::GameMatchResult result);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SetStage(Stage stage);
    // The match events.
    void Listen(bool on);
    // Back (Esc, the pad's B) and the menu's exit button.
    void ListenToScreens(bool on);
    void HandleKeys();
    // A popup on a canvas of its own over the screens is up: Esc and Enter are its own.
    static bool PopupShown();
    void CaptureMouse();
    void Advance();
    void OpenShopOverMenu();
    void AdvanceMenu();
    void AdvanceStarting();
    void CloseFinish();
    // Ends whatever game is still there once its map has finished loading.
    void TearDown();
    bool GameGone() const;
    bool GameAskedFor() const;
    void DrawBanner(const char* title, const char* line) const;
    // The screens over the others, found once (they live as long as the main scene).
    Framework::UI::Windows::UIPauseWindow* PauseWindow() const;
    Framework::UI::Windows::UISettingsWindow* SettingsWindow() const;

    Settings m_Settings;
    Stage m_Stage = Stage::Menu;
    int m_StageFrame = 0;
    std::optional<Framework::GameFinish> m_Finish;
    float m_FinishLeft = 0.0f;
    bool m_StartWanted = false;
    // Starting by itself waits for Enter after the player left.
    bool m_AutoStartHeld = false;
    bool m_LoadFailed = false;
    bool m_MouseCaptured = false;
    Engine::Ref<Framework::UI::UITouchControls> m_Touch;
    mutable Engine::Ref<Framework::UI::Windows::UIPauseWindow> m_Pause;
    mutable Engine::Ref<Framework::UI::Windows::UISettingsWindow> m_SettingsWindow;
    // Scenes loaded besides a map (the main scene and the kept objects' one).
    size_t m_BaseSceneCount = 0;
};

} // namespace App
