/*
 * Turns two bus events into one award: the finish event is remembered, and the match-ended event
 * uses it up to pick the win or loss points for the widget. With no finish seen, the match result
 * itself decides.
 */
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
    // Bound anew on each call; the pair still equals the one subscribed earlier, since equality
    // looks at target and function.
    auto ended =
        Kitbase::Action<Framework::GameMatchResult>::Bind(this, &UIRankAward::OnMatchEnded, "OnMatchEnded");
    auto finished =
        Kitbase::Action<Framework::GameFinish>::Bind(this, &UIRankAward::OnGameFinished, "OnGameFinished");
    if (on)
    {
        Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, ended);
        Kitbase::EventHandler::Subscribe(Events::OnGameFinished, finished);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, ended);
        Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
    }
}

void UIRankAward::OnGameFinished(Framework::GameFinish finishType)
{
    m_Outcome = finishType;
}

void UIRankAward::OnMatchEnded(Framework::GameMatchResult result)
{
    const bool won = m_Outcome ? *m_Outcome == Framework::GameFinish::Win : result.IsWin();
    // Cleared before the early return, so this outcome cannot decide the next match.
    m_Outcome.reset();
    const RankTable* table = RankTable::Find();
    UIRank* rank = m_Rank.Get();
    if (!table || !rank)
    {
        return;
    }
    rank->Animate(won ? table->WinPoints() : table->LosePoints());
}

} // namespace Game::UI
