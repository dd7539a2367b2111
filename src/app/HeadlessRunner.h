#pragma once
// Plays matches without a window: starts a game, lets it run until the mode decides it or the match
// time is up, closes it the way the finish window does, and reports each match.

#include "controller/Events/GameFinish.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace App
{

struct MatchReport
{
    int Number = 0;
    std::string Map;
    std::string Outcome; // "Win", "Lose" or "Ended" (the time ran out first)
    float Time = 0.0f;   // game seconds from the match's start to its close
    int Characters = 0;
    int Coins = 0;

    // "match <n> map=<name> outcome=<...> time=<seconds> characters=<count> coins=<balance>"
    std::string Line() const;
};

class HeadlessRunner
{
public:
    HeadlessRunner(Engine::Runtime& runtime, float matchSeconds) : m_Runtime(runtime), m_MatchSeconds(matchSeconds) {}

    // Plays one match; none when the game could not start one.
    std::optional<MatchReport> PlayMatch(int number);
    void OnGameFinished(Framework::GameFinish type) { m_Finish = type; }

private:
    void Frame();
    // Runs frames until done() holds or maxFrames have run; false on the limit.
    template <class Done> bool RunUntil(Done done, int maxFrames);

    Engine::Runtime& m_Runtime;
    float m_MatchSeconds;
    std::optional<Framework::GameFinish> m_Finish;
};

} // namespace App
