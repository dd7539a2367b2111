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
#include "kitbase/Events/EventHandler.h"

#include <cstdio>

namespace App
{
namespace
{
// How long a game may take to load its map and spawn its characters.
constexpr int StartFrameLimit = 60 * 30;
} // namespace

std::string MatchReport::Line() const
{
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", Time);
    return "match " + std::to_string(Number) + " map=" + Map + " outcome=" + Outcome + " time=" + time +
           " characters=" + std::to_string(Characters) + " coins=" + std::to_string(Coins);
}

void HeadlessRunner::Frame()
{
    int rate = m_Runtime.GetClock().TargetFrameRate();
    m_Runtime.RunFrame(1.0 / (rate > 0 ? rate : 60));
}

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
    Kitbase::EventHandler::Subscribe(Events::OnGameFinished, finished);
    m_Finish.reset();

    MatchReport report;
    report.Number = number;
    const Framework::Maps::MapData* mapData = maps->CurrentMapData();
    report.Map = mapData ? mapData->Name() : "?";

    framework->StartGame();
    bool started = RunUntil(
        [framework] { return framework->CurrentMatch() && framework->CurrentMatch()->IsActive(); }, StartFrameLimit);
    if (!started)
    {
        Engine::Log::Error("The match on " + report.Map + " did not start");
        framework->EndGame(false);
        Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
        return std::nullopt;
    }

    float start = Engine::Time::Now();
    for (const auto& character : framework->CurrentMatch()->Characters())
    {
        report.Characters += character ? 1 : 0;
    }
    // The match runs until its mode decides it or the time is up.
    while (!m_Finish && Engine::Time::Now() - start < m_MatchSeconds)
    {
        Frame();
    }
    report.Time = Engine::Time::Now() - start;
    report.Outcome = !m_Finish ? "Ended" : (*m_Finish == Framework::GameFinish::Win ? "Win" : "Lose");
    if (m_Finish == Framework::GameFinish::Win)
    {
        framework->OnPlayerWin();
    }
    else
    {
        framework->EndGame(false);
    }
    // Let the map unload before the next game starts.
    RunUntil([] { return Engine::Runtime::Current().Scenes().Scenes().size() <= 2; }, StartFrameLimit);
    report.Coins = Framework::Coins::Value();
    Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
    return report;
}

} // namespace App
