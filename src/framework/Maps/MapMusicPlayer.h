#pragma once
// The music of the main scene and of the maps: whenever the active scene changes it fades the old
// music out and starts the new scene's music at the volume it started with.

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine
{
class AudioSource;
class Scene;
} // namespace Engine

namespace Framework::Maps
{

class MapMusicPlayer : public Engine::Component
{
public:
    static constexpr float DefaultFadeDuration = 0.75f;

    MapMusicPlayer() = default;
    MapMusicPlayer(Engine::AudioSource* source, std::shared_ptr<const Engine::AudioClip> menuMusic,
                   float fadeDuration = DefaultFadeDuration)
        : m_AudioSource(source), m_MenuMusic(std::move(menuMusic)), m_FadeDuration(fadeDuration)
    {
    }

    // Fades the playing music out first, if any plays, then starts clip.
    void SetClipWithFade(std::shared_ptr<const Engine::AudioClip> clip);
    // Starts clip at once at the first volume (none stops the music).
    void SetClip(std::shared_ptr<const Engine::AudioClip> clip);
    float InitialVolume() const { return m_InitialVolume; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next);

    Engine::Ref<Engine::AudioSource> m_AudioSource;
    std::shared_ptr<const Engine::AudioClip> m_MenuMusic;
    float m_FadeDuration = DefaultFadeDuration;
    float m_InitialVolume = 1.0f;
    int m_SceneListener = 0;
};

} // namespace Framework::Maps
