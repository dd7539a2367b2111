#include "framework/Core/FrameworkManager.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Input/PlayerInput.h"
#include "controller/Events/Events.h"
#include "controller/Networking/NetworkMatch.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/FrameworkModeData.h"
#include "framework/Core/GameComponents.h"
#include "framework/Core/GameData.h"
#include "framework/Core/NetworkManager.h"
#include "framework/Maps/MapManager.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace Framework
{
namespace
{

// A data asset cached for the runtime that loaded it.
template <class T> const T* CachedAsset(const char* path)
{
    static const T* cached = nullptr;
    static uint64_t generation = 0;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (!cached || generation != runtime.Generation())
    {
        cached = runtime.GetResources().Load<T>(path);
        generation = runtime.Generation();
    }
    return cached;
}

} // namespace

void FrameworkManager::OnCreate()
{
    Singleton::OnCreate();
    Engine::Time::SetTargetFrameRate(60);
    PrepareNetwork();
}

void FrameworkManager::PrepareNetwork()
{
    if (!m_NetworkTemplate)
    {
        Engine::Log::Error("The framework manager has no network template");
        return;
    }
    m_NetworkManager = m_NetworkTemplate->InstantiateComponent<NetworkManager>();
}

void FrameworkManager::StartGame()
{
    if (m_CurrentMatch)
    {
        return;
    }
    Kitbase::EventHandler::Execute(Events::OnMatchWillStart);
    if (MapManager* maps = MapManager::Instance())
    {
        maps->StartMap(Kitbase::Action<>::Bind(this, &FrameworkManager::OnMapLoaded, "OnMapLoaded"));
    }
}

void FrameworkManager::OnMapLoaded()
{
    // The match description: actor 0 is the local player, then one actor per bot.
    std::vector<NetworkActor> actors{NetworkActor(0, false)};
    int bots = m_ModeData ? m_ModeData->BotCount() : 0;
    for (int i = 1; i <= bots; ++i)
    {
        actors.emplace_back(i, true);
    }
    NetworkMatch match(m_ModeData ? m_ModeData->Index() : 0, std::move(actors));
    if (NetworkManager* network = m_NetworkManager.Get())
    {
        network->StartNetworkMatch(match);
    }
}

void FrameworkManager::StartMatch(const NetworkMatch& networkMatch)
{
    auto match = std::make_unique<GameMatch>(networkMatch);
    GameMatch* created = match.get();
    const uint64_t serial = ++m_MatchSerial;
    if (NetworkManager* network = m_NetworkManager.Get())
    {
        // The player is created inside this call, before the match becomes the current one; the
        // bots follow one per frame. Ending the game stops the routine before the match is dropped.
        StartRoutine(network->SpawnCharactersAsync(
            networkMatch, [this, created, serial](std::vector<Engine::Ref<BaseCharacter>> characters) {
                OnCharactersSpawned(*created, serial, std::move(characters));
            }));
    }
    m_CurrentMatch = std::move(match);
    created->OnStarted().AddListener(Kitbase::Action<>::Bind(this, &FrameworkManager::OnMatchStarted, "OnMatchStarted"));
}

void FrameworkManager::OnCharactersSpawned(GameMatch& match, uint64_t serial,
                                           std::vector<Engine::Ref<BaseCharacter>> characters)
{
    match.SetCharacters(std::move(characters));
    const float countdown = m_ModeData ? m_ModeData->CountdownSeconds() : 0.0f;
    if (countdown <= 0.0f)
    {
        BeginMatch(match, serial);
        return;
    }
    // Everyone stands at the start while the count-down runs: the lava and the bots wait for the
    // match's start, and the player waits with them.
    HoldPlayer(match, true);
    m_CountdownEnd = Engine::Time::Now() + countdown;
    StartRoutine(CountDown(serial, countdown));
}

Engine::Routine FrameworkManager::CountDown(uint64_t serial, float seconds)
{
    co_await Engine::WaitSeconds{seconds};
    // Ending the game stops this routine, so the match is still the one that counted down.
    m_CountdownEnd.reset();
    if (GameMatch* match = m_CurrentMatch.get(); match && m_MatchSerial == serial)
    {
        HoldPlayer(*match, false);
        BeginMatch(*match, serial);
    }
}

void FrameworkManager::BeginMatch(GameMatch& match, uint64_t serial)
{
    match.OnStarted().Invoke();
    // A handler of the start may have ended the game, which frees the match, or begun another one.
    if (m_CurrentMatch.get() == &match && m_MatchSerial == serial)
    {
        match.SetIsActive(true);
    }
}

void FrameworkManager::HoldPlayer(GameMatch& match, bool hold)
{
    if (PlayerCharacter* player = match.GetLocalPlayer())
    {
        if (PlayerInput* input = player->GetComponent<PlayerInput>())
        {
            input->SetEnabled(!hold);
        }
    }
}

float FrameworkManager::CountdownLeft() const
{
    return m_CountdownEnd ? std::max(0.0f, *m_CountdownEnd - Engine::Time::Now()) : 0.0f;
}

void FrameworkManager::OnMatchStarted()
{
    if (GameMatch* match = m_CurrentMatch.get())
    {
        match->OnStarted().RemoveListener(Kitbase::Action<>::Bind(this, &FrameworkManager::OnMatchStarted, "OnMatchStarted"));
    }
    Kitbase::EventHandler::Execute(Events::OnMatchStarted);
}

void FrameworkManager::EndGame(bool isWin)
{
    StopAllRoutines();
    m_CountdownEnd.reset();
    if (NetworkManager* network = m_NetworkManager.Get())
    {
        network->EndNetworkMatch();
    }
    EndMatch(GameMatchResult(isWin, isWin ? 1 : -1));
    if (MapManager* maps = MapManager::Instance())
    {
        maps->UnloadCurrentMap();
    }
    GameComponents* components = GameComponents::Instance();
    if (Controller::Camera::CameraController* rig = components ? components->CameraController() : nullptr)
    {
        rig->ResetPositionAndRotation();
    }
}

void FrameworkManager::EndMatch(const GameMatchResult& result)
{
    if (!m_CurrentMatch)
    {
        return;
    }
    m_CurrentMatch->Clear();
    // The match stops listening as it is dropped; the handlers of the end see no current match.
    m_CurrentMatch.reset();
    Kitbase::EventHandler::Execute(Events::OnMatchEnded, result);
}

void FrameworkManager::Restart()
{
    StopAllRoutines();
    EndGame(false);
    StartGame();
}

void FrameworkManager::OnPlayerWin()
{
    StopAllRoutines();
    if (MapManager* maps = MapManager::Instance())
    {
        maps->OnMapCompleted();
    }
    EndGame(true);
}

void FrameworkManager::OnPlayerLose()
{
    StopAllRoutines();
    EndGame(false);
}

const Framework::FrameworkData* FrameworkManager::FrameworkData()
{
    return CachedAsset<Framework::FrameworkData>("FrameworkData");
}

const Framework::GameData* FrameworkManager::GameData()
{
    return CachedAsset<Framework::GameData>("GameData");
}

bool FrameworkManager::IsLowEndDevice()
{
    Engine::Device& device = Engine::Runtime::Current().GetDevice();
    int memory = device.SystemMemoryMB();
    if (memory > 0 && memory <= 2048)
    {
        return true;
    }
    if (device.IsEditor())
    {
        return false;
    }
    std::string os = device.OperatingSystem();
    size_t hyphen = os.find('-');
    std::string digits = os.substr(hyphen == std::string::npos ? 0 : hyphen + 1, 3);
    // White space around the number is allowed, as a number parser would.
    size_t first = digits.find_first_not_of(" \t");
    size_t last = digits.find_last_not_of(" \t");
    if (first == std::string::npos)
    {
        return false;
    }
    std::string_view number(digits.data() + first, last - first + 1);
    int level = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    if (error != std::errc() || end != number.data() + number.size())
    {
        return false;
    }
    Engine::Log::Info(std::to_string(level));
    return level >= 1 && level <= 23;
}

} // namespace Framework
