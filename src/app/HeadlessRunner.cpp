/*
 * Plays matches without a player at the controls and sums each one up in a MatchReport. PlayMatch
 * drives it all: it starts the game, steps frames while the character watches take samples, then
 * fills in the report, closes the game and waits for things to settle. Game time moves only
 * through Frame, so the waits are counted in frames or game seconds, not real time. The finish
 * event reaches the loop through m_Finish, which is empty while the match is undecided.
 */
#include "app/HeadlessRunner.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/Events.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "framework/Core/Coins.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/MapData.h"
#include "framework/Maps/MapManager.h"
#include "framework/UI/UICoinAnimation.h"
#include "framework/UI/Windows/UIFinishWindow.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"
#include "game/Maps/LavaMapData.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <cstdio>

namespace App
{
namespace
{
// How long a game may take to load its map and spawn its characters.
constexpr int StartFrameLimit = 60 * 30;
// Beyond the lava's rise, how long a match may run before the runner calls it ended.
constexpr double LimitMargin = 5.0;

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

double Now()
{
    return Engine::Time::GetClock().NowPrecise();
}
} // namespace

std::string MatchReport::Line() const
{
    std::string deaths;
    for (const Death& death : Deaths)
    {
        deaths += (deaths.empty() ? "" : ",") + death.Who + "@" + Seconds(death.Time);
    }
    return "match " + std::to_string(Number) + " map=" + Map + " outcome=" + Outcome + " time=" + Seconds(Time) +
           " characters=" + std::to_string(Characters) + " coins=" + std::to_string(Coins) +
           " deaths=" + (deaths.empty() ? "none" : deaths) + " finished=" + std::to_string(Finished());
}

int MatchReport::Finished() const
{
    return static_cast<int>(std::count_if(Roster.begin(), Roster.end(),
                                          [](const Character& character) { return character.FinishedAt.has_value(); }));
}

void HeadlessRunner::OnGameFinished(Framework::GameFinish type)
{
    m_Finish = type;
    // The time is taken as the event arrives, during a frame, because the match loop only notices
    // m_Finish once that frame is over.
    m_FinishTime = Now();
}

void HeadlessRunner::CloseGame()
{
    // As a player would leave it: the finish window's close button when it is open.
    auto* window = m_Runtime.FindObjectOfType<Framework::UI::Windows::UIFinishWindow>(true);
    if (m_Finish && window && window->IsOpened())
    {
        window->OnButtonClickClose();
        return;
    }
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    // An empty m_Finish compares unequal to Win, so a match that ran out of time takes the other
    // branch, like a lost one.
    if (m_Finish == Framework::GameFinish::Win)
    {
        framework->OnPlayerWin();
    }
    else
    {
        framework->EndGame(false);
    }
}

bool HeadlessRunner::RewardInFlight()
{
    std::vector<Framework::UI::UICoinAnimation*> rewards;
    Engine::Runtime::Current().FindObjectsOfType(rewards, true);
    return std::any_of(rewards.begin(), rewards.end(),
                       [](const Framework::UI::UICoinAnimation* reward) { return reward->CoinsInFlight() > 0; });
}

void HeadlessRunner::Frame()
{
    int rate = m_Runtime.GetClock().TargetFrameRate();
    // Each frame advances by a fixed step, whatever the real time: 1/30 s at a target of 30, and
    // 1/60 s when the rate is zero or negative.
    m_Runtime.RunFrame(1.0 / (rate > 0 ? rate : 60));
}

// Tests the condition before each frame, so nothing runs if it already holds, and once more after
// the last, so a condition met by the final frame still counts.
template <class Done> bool HeadlessRunner::RunUntil(Done done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (done())
        {
            return true;
        }
        Frame();
    }
    return done();
}

double HeadlessRunner::MatchLimit() const
{
    if (m_MatchSeconds)
    {
        return *m_MatchSeconds;
    }
    Framework::MapManager* maps = Framework::MapManager::Instance();
    auto* lava = maps ? dynamic_cast<const LavaMapData*>(maps->CurrentMapData()) : nullptr;
    // A set m_MatchSeconds wins outright, without the margin. Otherwise a map whose lava moves for
    // 90 seconds gives 95; without lava map data the default duration is used.
    return (lava ? lava->LavaMovementDuration() : LavaMapData::DefaultLavaMovementDuration) + LimitMargin;
}

void HeadlessRunner::WatchCharacters(double start)
{
    m_Watches.clear();
    std::vector<glm::vec3> finishPoints;
    Framework::MapManager* maps = Framework::MapManager::Instance();
    if (const auto* map = maps ? dynamic_cast<const LavaMap*>(maps->CurrentMap()) : nullptr)
    {
        for (const Engine::Ref<FinishPoint>& point : map->FinishPoints())
        {
            if (point)
            {
                // Positions are copied once at the start of the match, and empty references are
                // passed over.
                finishPoints.push_back(point->GetTransform().Position());
            }
        }
    }
    for (const auto& character : Framework::FrameworkManager::Instance()->CurrentMatch()->Characters())
    {
        if (BaseCharacter* alive = character.Get())
        {
            m_Watches.push_back(std::make_unique<CharacterWatch>(*alive, start, finishPoints));
        }
    }
}

void HeadlessRunner::Close(MatchReport& report)
{
    for (const auto& watch : m_Watches)
    {
        // Narrows to float but keeps an empty time empty, so "never finished" and "never died" do
        // not turn into zero.
        auto seconds = [](std::optional<double> time) {
            return time ? std::optional<float>(static_cast<float>(*time)) : std::nullopt;
        };
        if (watch->DiedAt())
        {
            report.Deaths.push_back({watch->Who(), watch->Actor(), static_cast<float>(*watch->DiedAt())});
        }
        MatchReport::Character& entry = report.Roster.emplace_back();
        // The values follow the member order of MatchReport::Character; the last two lists start
        // empty and are filled below. The reference stays valid because nothing is added to Roster
        // before the next round.
        entry = {watch->Who(), watch->Name(), watch->IsBot(), watch->Language(),
                 seconds(watch->FinishedAt()), seconds(watch->DiedAt()), watch->MaxHeight(), {}, {}};
        for (const CharacterWatch::Event& event : watch->PowerUps())
        {
            entry.PowerUps.push_back({event.What, static_cast<float>(event.At)});
        }
        for (const CharacterWatch::Event& event : watch->KnockedOver())
        {
            entry.KnockedOver.push_back({event.What, static_cast<float>(event.At)});
        }
    }
    // Deaths were gathered in watch order, so they are sorted by time; equal times keep that
    // order.
    std::stable_sort(report.Deaths.begin(), report.Deaths.end(),
                     [](const MatchReport::Death& a, const MatchReport::Death& b) { return a.Time < b.Time; });
    m_Watches.clear();
}

std::optional<MatchReport> HeadlessRunner::PlayMatch(int number)
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    Framework::MapManager* maps = Framework::MapManager::Instance();
    if (!framework || !maps)
    {
        Engine::Log::Error("The main scene has no framework manager or map manager");
        return std::nullopt;
    }
    auto finished = Kitbase::Action<Framework::GameFinish>::Bind(this, &HeadlessRunner::OnGameFinished, "OnGameFinished");
    // Subscribing before StartGame means that no finish can be missed. Each return below has to
    // unsubscribe first, or the next match would add a second listener.
    Kitbase::EventHandler::Subscribe(Events::OnGameFinished, finished);
    // A result left from the previous match would end the loop below before its first frame.
    m_Finish.reset();

    MatchReport report;
    report.Number = number;
    const Framework::Maps::MapData* mapData = maps->CurrentMapData();
    report.Map = mapData ? mapData->Name() : "?";

    framework->StartGame();
    bool started = RunUntil(
        [framework, maps] {
            return (framework->CurrentMatch() && framework->CurrentMatch()->IsActive()) ||
                   (!maps->IsLoading() && !maps->LoadError().empty());
        },
        StartFrameLimit);
    // The wait also ends on a map load error, so its success alone does not prove that a match is
    // active.
    if (!started || !framework->CurrentMatch() || !framework->CurrentMatch()->IsActive())
    {
        // An advertisement asked for offline stops game time until the device is online again.
        Engine::Log::Error("The match on " + report.Map + " did not start" +
                           (Engine::Time::TimeScale() == 0.0f
                                ? std::string(": game time stands still until the device is online again")
                                : std::string()));
        framework->EndGame(false);
        Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
        return std::nullopt;
    }

    double start = Now();
    for (const auto& character : framework->CurrentMatch()->Characters())
    {
        report.Characters += character ? 1 : 0;
    }
    WatchCharacters(start);
    // The match runs until its mode decides it or the time is up.
    double limit = MatchLimit();
    while (!m_Finish && Now() - start < limit)
    {
        Frame();
        for (const auto& watch : m_Watches)
        {
            watch->Sample(Now());
        }
    }
    // A decided match is timed to its finish event, a match out of time to the present moment.
    report.Time = static_cast<float>((m_Finish ? m_FinishTime : Now()) - start);
    report.Outcome = !m_Finish ? "Ended" : (*m_Finish == Framework::GameFinish::Win ? "Win" : "Lose");
    // The watches are read before CloseGame, while the match is still up.
    Close(report);
    CloseGame();
    // Let the map unload and the reward land before the next game starts.
    RunUntil([] { return Engine::Runtime::Current().Scenes().Scenes().size() <= 2 && !RewardInFlight(); },
             StartFrameLimit);
    // Read only after the wait above, since coins still in flight would otherwise be missing from
    // the total.
    report.Coins = Framework::Coins::Value();
    Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
    return report;
}

} // namespace App
