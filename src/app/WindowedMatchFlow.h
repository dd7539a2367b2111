#pragma once
// Runs matches one after another in the window until the menu exists: starts a match at once,
// shows its outcome for a few seconds, closes it as the finish window would and starts the next.
// Esc leaves a running match; Esc outside a match quits, Enter plays again.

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
        Starting,
        Playing,
        ShowingOutcome,
        Closing,
        Left,
    };

    explicit WindowedMatchFlow(float outcomeSeconds = 4.0f) : m_OutcomeSeconds(outcomeSeconds) {}

    Stage CurrentStage() const { return m_Stage; }
    void OnGameFinished(Framework::GameFinish finish);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void HandleEscape();
    void StartMatch();
    void CloseMatch();
    bool MapUnloaded() const;
    void DrawBanner(const char* title, const char* line) const;

    float m_OutcomeSeconds;
    Stage m_Stage = Stage::Closing;
    std::optional<Framework::GameFinish> m_Finish;
    float m_OutcomeLeft = 0.0f;
    // Scenes loaded besides a map (the main scene and the kept objects' one).
    size_t m_BaseSceneCount = 0;
};

} // namespace App
