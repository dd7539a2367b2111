/*
 * Runs the lava match from its start to a win or a loss. The match start creates the lava from its
 * template, records the rise as two positions, a start time and a duration, and subscribes to the
 * local player's death. From then on the lava's position is computed from the game clock, both in
 * physics steps and in frame updates, and only the frame update acts on its arrival. Whichever
 * comes first, death or arrival, ends the game; the other handler then sees the finished state and
 * returns.
 */
#include "game/Modes/Lava/LavaMode.h"

#include "controller/Audio/AudioManager.h"
#include "controller/Camera/CameraController.h"
#include "controller/Camera/Ragdoll.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Objects/SpawnPoint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/MapManager.h"
#include "game/Maps/LavaMap.h"
#include "game/Maps/LavaMapData.h"
#include "game/Modes/Lava/LavaObject.h"
#include "kitbase/Events/EventHandler.h"

#include <glm/common.hpp>

namespace
{
// Rounding in the clock's sum of frame times must not hold the arrival back by a frame.
constexpr double ArrivalTolerance = 1e-6;

// Without an audio source or an audio manager the match ends silently.
void PlayFinishSounds(Engine::AudioSource* source, const AudioClipSet* sounds)
{
    AudioManager* audio = AudioManager::Instance();
    if (source && audio)
    {
        audio->PlayAudioClipSet(*source, sounds);
    }
}
} // namespace

PlayerCharacter* LavaMode::Player()
{
    return PlayerCharacter::Local();
}

// The audio source is looked up on the mode's own object only when none has been set before.
void LavaMode::OnCreate()
{
    FrameworkMode::OnCreate();
    if (!m_FinishAudioSource)
    {
        m_FinishAudioSource = GetComponent<Engine::AudioSource>();
    }
}

// The death listener is added only once the lava is under way, so a failed start leaves the
// player's death unheard by this mode.
void LavaMode::OnMatchStarted()
{
    FrameworkMode::OnMatchStarted();
    if (StartLava())
    {
        SetPlayerListener(true);
    }
}

// Everything the rise needs is tested before any state is set, and the moving flag is raised last,
// so a failed start leaves the update methods idle. The casts yield null for a map or map data of
// another kind, which is logged like a missing one.
bool LavaMode::StartLava()
{
    Framework::MapManager* maps = Framework::MapManager::Instance();
    auto* map = maps ? dynamic_cast<LavaMap*>(maps->CurrentMap()) : nullptr;
    auto* data = maps ? dynamic_cast<const LavaMapData*>(maps->CurrentMapData()) : nullptr;
    if (!map || !data || !map->LavaSpawnPoint() || !map->LavaEndPoint())
    {
        Engine::Log::Error("The lava mode needs a lava map with its lava points and lava map data");
        return false;
    }
    if (!m_LavaTemplate)
    {
        Engine::Log::Error("The lava mode has no lava template");
        return false;
    }
    Engine::Transform& start = map->LavaSpawnPoint()->GetTransform();
    m_CurrentLava = m_LavaTemplate->InstantiateComponent<LavaObject>(start.Position(), start.Rotation());
    if (!m_CurrentLava)
    {
        Engine::Log::Error("The lava template has no LavaObject");
        return false;
    }
    m_CurrentLava->Initialize();
    // Both ends are copied here, so the rise no longer depends on the map's objects.
    m_LavaFrom = start.Position();
    m_LavaTo = map->LavaEndPoint()->Position();
    m_LavaStartTime = Engine::Time::GetClock().NowPrecise();
    m_LavaDuration = static_cast<double>(data->LavaMovementDuration());
    m_IsLavaMoving = true;
    return true;
}

bool LavaMode::MoveLava(double now)
{
    LavaObject* lava = m_CurrentLava.Get();
    if (!lava)
    {
        // The lava went with its match: the rise ends without arriving.
        m_IsLavaMoving = false;
        return false;
    }
    // The position follows from the elapsed time rather than from added steps, so calling this
    // several times in a frame does no harm. Started at 100 with a duration of 60, the lava is at
    // 15 / 60 = 0.25 of its way at 115.
    double elapsed = now - m_LavaStartTime;
    // A duration of zero or less counts as arrived at once, which also keeps the division below
    // from a zero divisor.
    bool arrived = m_LavaDuration <= 0.0 || elapsed >= m_LavaDuration - ArrivalTolerance;
    float progress = arrived ? 1.0f : static_cast<float>(glm::max(elapsed, 0.0) / m_LavaDuration);
    lava->GetTransform().SetPosition(glm::mix(m_LavaFrom, m_LavaTo, progress));
    return arrived;
}

void LavaMode::OnPhysicsStep()
{
    // The lava is placed for the step's own time, so that contacts begin when its height says.
    if (m_IsLavaMoving)
    {
        // The result is left unused: arrival is handled in the frame update, and until then
        // further steps just hold the lava at its end point.
        MoveLava(Engine::Time::GetClock().NowPrecise());
    }
}

void LavaMode::OnUpdate()
{
    if (m_IsLavaMoving && MoveLava(Engine::Time::GetClock().NowPrecise()))
    {
        // The flag is cleared before the handler runs, so one rise completes only once.
        m_IsLavaMoving = false;
        OnLavaMovementCompleted();
    }
}

void LavaMode::OnLavaMovementCompleted()
{
    // The rise goes on after the player has died, so a late arrival must not turn the loss into a
    // win.
    if (IsFinished())
    {
        return;
    }
    OnGameEnd(Framework::GameFinish::Win);
    const Framework::FrameworkData* data = Framework::FrameworkManager::FrameworkData();
    PlayFinishSounds(m_FinishAudioSource.Get(), data ? data->WinSounds() : nullptr);
}

// Only the first death in an active, unfinished match counts; the arguments are not needed to
// decide the loss.
void LavaMode::OnPlayerDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    Framework::GameMatch* match = framework ? framework->CurrentMatch() : nullptr;
    if (!match || !match->IsActive() || IsFinished())
    {
        return;
    }
    // Only a rig that exists is switched: reading Instance() would create one.
    if (Controller::Camera::CameraController::HasInstance())
    {
        Controller::Camera::CameraController::Instance()->SetViewType<Controller::Camera::Ragdoll>();
    }
    OnGameEnd(Framework::GameFinish::Lose);
    const Framework::FrameworkData* data = Framework::FrameworkManager::FrameworkData();
    PlayFinishSounds(m_FinishAudioSource.Get(), data ? data->LoseSounds() : nullptr);
}

void LavaMode::SetPlayerListener(bool add)
{
    auto action = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(this, &LavaMode::OnPlayerDeath,
                                                                                  "OnPlayerDeath");
    if (add)
    {
        // The character is remembered so that the listener is later removed from the same object,
        // even if the local player has changed by then.
        m_ListenedPlayer = Player();
        if (m_ListenedPlayer)
        {
            Kitbase::EventHandler::Subscribe(m_ListenedPlayer->Owner(), CharacterEvents::OnCharacterDeath, action);
        }
    }
    else if (m_ListenedPlayer)
    {
        Kitbase::EventHandler::Unsubscribe(m_ListenedPlayer->Owner(), CharacterEvents::OnCharacterDeath, action);
        m_ListenedPlayer = nullptr;
    }
}

// The lava is an object of its own, so it has to be destroyed explicitly. Removing the listener
// does nothing if none was added.
void LavaMode::OnDestroy()
{
    FrameworkMode::OnDestroy();
    if (LavaObject* lava = m_CurrentLava.Get())
    {
        Engine::Runtime::Current().Destroy(lava->Owner());
    }
    m_IsLavaMoving = false;
    SetPlayerListener(false);
}
