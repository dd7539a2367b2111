/*
 * Switches the music when the active scene changes: the menu music for the main scene, otherwise
 * the current map's clip. OnCreate subscribes to the change and OnDestroy ends the subscription. A
 * change passes through SetClipWithFade, which fades the old clip out and leaves the start of the
 * new one to SetClip.
 */
#include "framework/Maps/MapMusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/tweens/Tweens.h"
#include "framework/Maps/MapData.h"
#include "framework/Maps/MapManager.h"

namespace Framework::Maps
{
namespace
{
constexpr const char* MainSceneName = "Game";
} // namespace

void MapMusicPlayer::OnCreate()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // The player has to outlive the scene changes it reacts to.
    runtime.MarkSurviveSceneChanges(Owner());
    if (!m_AudioSource)
    {
        m_AudioSource = GetComponent<Engine::AudioSource>();
    }
    if (m_AudioSource)
    {
        // Read before any fade lowers it, so that SetClip can restore it: a source at 0.6 fades to
        // 0 and starts the next clip at 0.6.
        m_InitialVolume = m_AudioSource->Volume();
        m_AudioSource->SetLoop(true);
    }
    m_SceneListener = runtime.Scenes().AddActiveSceneChangedListener(
        [this](Engine::Scene* previous, Engine::Scene* next) { OnActiveSceneChanged(previous, next); });
}

void MapMusicPlayer::OnDestroy()
{
    // The listener captures this, so it must not outlive the component.
    Engine::Runtime::Current().Scenes().RemoveListener(m_SceneListener);
}

void MapMusicPlayer::OnActiveSceneChanged(Engine::Scene*, Engine::Scene* next)
{
    if (!next)
    {
        return;
    }
    if (next->Name() == MainSceneName)
    {
        SetClipWithFade(m_MenuMusic);
        return;
    }
    MapManager* maps = MapManager::Instance();
    if (const MapData* data = maps ? maps->CurrentMapData() : nullptr)
    {
        SetClipWithFade(Engine::AudioSystem::Get().Clips().Get(data->MapMusic()));
    }
}

void MapMusicPlayer::SetClipWithFade(std::shared_ptr<const Engine::AudioClip> clip)
{
    Engine::AudioSource* source = m_AudioSource.Get();
    if (!source)
    {
        return;
    }
    // With no clip set there is nothing to fade, so the new one starts at once.
    if (!source->Clip())
    {
        SetClip(std::move(clip));
        return;
    }
    // Drops a fade still in progress, so that two tweens don't drive the same volume.
    Engine::Tweens::KillTweensOf(*source);
    Engine::Tweens::Volume(*source, 0.0f, m_FadeDuration).OnComplete([this, clip] { SetClip(clip); });
}

void MapMusicPlayer::SetClip(std::shared_ptr<const Engine::AudioClip> clip)
{
    // Fetched anew because this may run at the end of a fade, when the source may be gone.
    Engine::AudioSource* source = m_AudioSource.Get();
    if (!source)
    {
        return;
    }
    if (!clip)
    {
        // Clearing the clip makes the next SetClipWithFade skip its fade. The volume is left as it
        // is until the next real clip resets it.
        source->SetClip(nullptr);
        source->Stop();
        return;
    }
    Engine::Tweens::KillTweensOf(*source);
    source->SetVolume(m_InitialVolume);
    source->SetClip(std::move(clip));
    source->Play();
}

} // namespace Framework::Maps
