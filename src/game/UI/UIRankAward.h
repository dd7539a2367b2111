#pragma once
// Awards rank points for every closed match (the table's win or loss points), counted up in the rank
// widget as the player comes back to the menu. The outcome is the game's own: a won game closed by
// "Again" ends its match as a loss, yet was won.

#include "controller/Events/GameFinish.h"
#include "controller/Events/GameMatchResult.h"

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include <optional>

namespace Game::UI
{

class UIRank;

class UIRankAward : public Engine::Component
{
public:
    UIRankAward() = default;
    explicit UIRankAward(UIRank* rank) : m_Rank(rank) {}

    void OnGameFinished(Framework::GameFinish finishType);
    void OnMatchEnded(Framework::GameMatchResult result);

protected:
    // Listens while it exists, not while shown: the menu is hidden when the match ends.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen(bool on);

    Engine::Ref<UIRank> m_Rank;
    // How the match now closing was decided; none for one left before its end (a loss).
    std::optional<Framework::GameFinish> m_Outcome;
};

} // namespace Game::UI
