#pragma once
// Runs matches one after another in the window until the menu exists: starts a match at once,
// shows its outcome for a few seconds, closes it as the finish window would and starts the next.
// Esc leaves a running match; Esc outside a match quits, Enter plays again.
//
// Each stage says what the flow waits for, and the keys only move it between stages; whatever the
// game is doing when a key comes (a map still loading, a match spawning), the stages that wait for
// a new match first bring the game back to no match and no map, so no order of keys strands it.

#include "controller/Events/GameFinish.h"
#include "engine/scene/Component.h"

#include <optional>

namespace App
{

class WindowedMatchFlow : public Engine::Component
{
public:
    enum class Stage
    {
        Starting,       // a game was asked for: waits for its match to be active
        Playing,        // waits for the match's outcome
        ShowingOutcome, // shows it for a few seconds
        Closing,        // waits for the game to be gone, then starts the next
        Left,           // the player left: waits for Enter (play again) or Esc (quit)
    };

    explicit WindowedMatchFlow(float outcomeSeconds = 4.0f) : m_OutcomeSeconds(outcomeSeconds) {}

    Stage CurrentStage() const { return m_Stage; }
    void OnGameFinished(Framework::GameFinish finish);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void HandleKeys();
    void Advance();
    void StartMatch();
    void CloseMatch();
    // Ends whatever game is still there once its map has finished loading.
    void TearDown();
    bool GameGone() const;
    void DrawBanner(const char* title, const char* line) const;

    float m_OutcomeSeconds;
    Stage m_Stage = Stage::Closing;
    std::optional<Framework::GameFinish> m_Finish;
    float m_OutcomeLeft = 0.0f;
    // The last start loaded no map (the banner says so).
    bool m_LoadFailed = false;
    // Scenes loaded besides a map (the main scene and the kept objects' one).
    size_t m_BaseSceneCount = 0;
};

} // namespace App
