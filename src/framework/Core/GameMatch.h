#pragma once
// The running match: its mode, its characters in actor order (the local player first), whether it
// is active, and the notice that spawning has finished.

#include "engine/core/Ref.h"
#include "kitbase/Events/ListenerList.h"
#include "controller/Events/GameMatchResult.h"

#include <cstdint>
#include <vector>

class BaseCharacter;
class BaseMode;
class NetworkMatch;
class PlayerCharacter;

namespace Framework
{

class GameMatch
{
public:
    // Creates the match's mode from the mode data of networkMatch's mode index (none when no mode
    // data has that index) and listens for the match being paused.
    explicit GameMatch(const NetworkMatch& networkMatch);
    ~GameMatch();
    GameMatch(const GameMatch&) = delete;
    GameMatch& operator=(const GameMatch&) = delete;

    BaseMode* Mode() const { return m_Mode.Get(); }
    const std::vector<Engine::Ref<BaseCharacter>>& Characters() const { return m_Characters; }
    void SetCharacters(std::vector<Engine::Ref<BaseCharacter>> characters) { m_Characters = std::move(characters); }
    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool active) { m_IsActive = active; }
    Kitbase::ListenerList<>& OnStarted() { return m_OnStarted; }
    const GameMatchResult& Result() const { return m_Result; }

    // Requests the destruction of the mode's scene object (it goes at the end of the frame).
    void Clear();
    template <class T> bool TryGetMode(T*& mode) const
    {
        mode = dynamic_cast<T*>(m_Mode.Get());
        return mode != nullptr;
    }
    PlayerCharacter* GetLocalPlayer() const;
    BaseCharacter* GetCharacter(int32_t actorId) const;
    void OnMatchPaused(bool isPause);

private:
    Engine::Ref<BaseMode> m_Mode;
    std::vector<Engine::Ref<BaseCharacter>> m_Characters;
    bool m_IsActive = false;
    Kitbase::ListenerList<> m_OnStarted;
    GameMatchResult m_Result;
};

} // namespace Framework
