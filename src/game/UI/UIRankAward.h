#pragma once
// Awards rank points for every closed match (the table's win or loss points), counted up in the rank
// widget as the player comes back to the menu.

#include "controller/Events/GameMatchResult.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Game::UI
{

class UIRank;

class UIRankAward : public Engine::Component
{
public:
    UIRankAward() = default;
    explicit UIRankAward(UIRank* rank) : m_Rank(rank) {}

    void OnMatchEnded(Framework::GameMatchResult result);

protected:
    // Listens while it exists, not while shown: the menu is hidden when the match ends.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen(bool on);

    Engine::Ref<UIRank> m_Rank;
};

} // namespace Game::UI
