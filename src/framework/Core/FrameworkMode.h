#pragma once
// The base of the framework's rule sets: starts its rules when the match starts, and ends the game
// with the outcome, pausing the match.

#include "controller/Events/GameFinish.h"
#include "controller/Modes/BaseMode.h"

namespace Framework
{

class FrameworkMode : public BaseMode
{
public:
    bool IsFinished() const { return m_IsFinished; }
    // Subclasses start their rules here; the base does nothing.
    virtual void OnMatchStarted() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Announces the outcome, pauses the match, then marks the mode finished.
    void OnGameEnd(GameFinish type);

private:
    bool m_IsFinished = false;
};

} // namespace Framework
