#include "game/UI/UIRankAward.h"

#include "controller/Events/Events.h"
#include "game/Rank/RankTable.h"
#include "game/UI/UIRank.h"
#include "kitbase/Events/EventHandler.h"

namespace Game::UI
{

void UIRankAward::OnCreate()
{
    Listen(true);
}

void UIRankAward::OnDestroy()
{
    Listen(false);
}

void UIRankAward::Listen(bool on)
{
    auto ended =
        Kitbase::Action<Framework::GameMatchResult>::Bind(this, &UIRankAward::OnMatchEnded, "OnMatchEnded");
    if (on)
    {
        Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, ended);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, ended);
    }
}

void UIRankAward::OnMatchEnded(Framework::GameMatchResult result)
{
    const RankTable* table = RankTable::Find();
    UIRank* rank = m_Rank.Get();
    if (!table || !rank)
    {
        return;
    }
    rank->Animate(result.IsWin() ? table->WinPoints() : table->LosePoints());
}

} // namespace Game::UI
