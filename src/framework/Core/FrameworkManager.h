#pragma once
// The top-level game flow: starts a game (map, then match), holds the running match and closes it
// with its result when the player leaves the finish screen.

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/Core/GameMatch.h"
#include "kitbase/Singletons/Singleton.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BaseCharacter;
class NetworkMatch;

namespace Engine
{
class Template;
}

namespace Framework
{

class FrameworkData;
class FrameworkModeData;
class GameData;
class NetworkManager;

class FrameworkManager final : public Kitbase::Singleton<FrameworkManager>
{
public:
    FrameworkManager() = default;
    FrameworkManager(const Engine::Template* networkTemplate, const FrameworkModeData* modeData)
        : m_NetworkTemplate(networkTemplate), m_ModeData(modeData)
    {
    }

    GameMatch* CurrentMatch() const { return m_CurrentMatch.get(); }
    // While the characters of a new match wait for its start: true, and the seconds still to go.
    bool IsCountingDown() const { return m_CountdownEnd.has_value(); }
    float CountdownLeft() const;
    const FrameworkModeData* ModeData() const { return m_ModeData; }

    void StartGame();
    void StartMatch(const NetworkMatch& networkMatch);
    void EndGame(bool isWin);
    void Restart();
    void OnPlayerWin();
    void OnPlayerLose();

    // The global data assets, loaded from the resources on first use.
    static const Framework::FrameworkData* FrameworkData();
    static const Framework::GameData* GameData();
    static bool IsLowEndDevice();

protected:
    void OnCreate() override;

private:
    void PrepareNetwork();
    void OnMapLoaded();
    void OnMatchStarted();
    // serial tells the match apart from a later one that may reuse its address.
    void OnCharactersSpawned(GameMatch& match, uint64_t serial, std::vector<Engine::Ref<BaseCharacter>> characters);
    Engine::Routine CountDown(uint64_t serial, float seconds);
    void BeginMatch(GameMatch& match, uint64_t serial);
    // Keeps the local player's input from moving it (it may still look around).
    static void HoldPlayer(GameMatch& match, bool hold);
    void EndMatch(const GameMatchResult& result);

    const Engine::Template* m_NetworkTemplate = nullptr;
    const FrameworkModeData* m_ModeData = nullptr;
    Engine::Ref<NetworkManager> m_NetworkManager;
    std::unique_ptr<GameMatch> m_CurrentMatch;
    uint64_t m_MatchSerial = 0;
    // Game time at which the count-down of the current match ends; none when there is none.
    std::optional<float> m_CountdownEnd;
};

} // namespace Framework
