#pragma once
// Plays matches without a window: starts a game, lets it run until the mode decides it or the match
// time is up, closes it with the finish window's close button, and reports each match once its
// reward has landed.

#include "app/CharacterWatch.h"
#include "controller/Events/GameFinish.h"

#include <memory>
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
    struct Death
    {
        std::string Who;
        int Actor = 0;
        float Time = 0.0f;
    };

    struct Character
    {
        std::string Who;
        std::string Name;
        bool Bot = false;
        std::string Language;
        std::optional<float> FinishedAt;
        std::optional<float> DiedAt;
        float MaxHeight = 0.0f;
        struct Event
        {
            std::string What;
            float At = 0.0f;
        };
        // The power-ups it started ({kind, at}) and who knocked it over ({by, at}), in time order.
        std::vector<Event> PowerUps;
        std::vector<Event> KnockedOver;
    };
    int Number = 0;
    std::string Map;
    std::string Outcome; // "Win", "Lose" or "Ended" (the time ran out first)
    float Time = 0.0f;   // game seconds from the match's start to its decision (or to the time limit)
    int Characters = 0;
    int Coins = 0;
    std::vector<Death> Deaths;     // in the order they died
    std::vector<Character> Roster; // in actor order

    // Characters that reached a finish point.
    int Finished() const;
    // "match <n> map=<name> outcome=<...> time=<seconds> characters=<count> coins=<balance>
    //  deaths=<who>@<seconds>,... finished=<count>"
    std::string Line() const;
};

class HeadlessRunner
{
public:
    // A match lasts at most matchSeconds, or when none, the map's lava duration and a margin.
    HeadlessRunner(Engine::Runtime& runtime, std::optional<float> matchSeconds)
        : m_Runtime(runtime), m_MatchSeconds(matchSeconds)
    {
    }

    // Plays one match; none when the game could not start one.
    std::optional<MatchReport> PlayMatch(int number);
    void OnGameFinished(Framework::GameFinish type);

private:
    void Frame();
    // Runs frames until done() holds or maxFrames have run; false on the limit.
    template <class Done> bool RunUntil(Done done, int maxFrames);
    double MatchLimit() const;
    void WatchCharacters(double start);
    void Close(MatchReport& report);
    void CloseGame();
    static bool RewardInFlight();

    Engine::Runtime& m_Runtime;
    std::optional<float> m_MatchSeconds;
    std::optional<Framework::GameFinish> m_Finish;
    double m_FinishTime = 0.0;
    std::vector<std::unique_ptr<CharacterWatch>> m_Watches;
};

} // namespace App
