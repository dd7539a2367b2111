/*
 * Runs the sound of one runtime: chooses the backend, lists the enabled sources and listeners, and
 * moves everything on once per frame. Components register themselves on enable and must unregister
 * before they die, because the lists hold plain pointers. Clips that duck the music extend a timer
 * through OnClipStarted, and OnRender turns that timer into a gradual music gain.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/audio/backend/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine
{

AudioSystem& AudioSystem::Create(Backend backend)
{
    Runtime& runtime = Runtime::Current();
    // The first system wins whatever backend is asked for: if Get has already added one on the
    // null backend, a later request for OpenAL returns that one.
    if (AudioSystem* existing = runtime.GetSystem<AudioSystem>())
    {
        return *existing;
    }
    std::unique_ptr<AudioBackend> output;
    if (backend == Backend::OpenAL)
    {
        std::string error;
        output = OpenALAudioBackend::Open(error);
        if (!output)
        {
            Log::Warning("Audio: " + error + "; the game runs without sound");
        }
    }
    // Noted before the fallback below fills output, after which the two cases look alike.
    const bool device = output != nullptr;
    if (!output)
    {
        output = std::make_unique<NullAudioBackend>();
    }
    AudioSystem& system = runtime.AddSystem<AudioSystem>(runtime, std::move(output));
    // Sound that reaches nobody is never decoded nor synthesised.
    if (device)
    {
        system.Clips().Prepare();
    }
    return system;
}

AudioSystem& AudioSystem::Get()
{
    if (AudioSystem* existing = Runtime::Current().GetSystem<AudioSystem>())
    {
        return *existing;
    }
    return Create(Backend::Null);
}

// m_Recorder reads m_Backend, not the moved-from parameter, so m_Backend has to stay declared
// before it. It is a view of the same object and owns nothing.
AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : m_Runtime(runtime), m_Backend(std::move(backend)), m_Recorder(dynamic_cast<NullAudioBackend*>(m_Backend.get()))
{
    m_Clips.SetResources(&runtime.GetResources());
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::StartRecording(const std::filesystem::path& path, std::string& problem)
{
    if (!m_Recorder)
    {
        problem = "sound goes to a device, not to the recorder";
        return false;
    }
    if (!m_Recorder->StartRecording(path, problem))
    {
        return false;
    }
    // Create skipped this for the null backend, but a recording needs real samples.
    m_Clips.Prepare();
    return true;
}

int AudioSystem::Register(AudioSource& source)
{
    m_Sources.push_back(&source);
    return m_Backend->CreateVoice();
}

void AudioSystem::Unregister(AudioSource& source, int voice)
{
    std::erase(m_Sources, &source);
    if (voice >= 0)
    {
        m_Backend->DestroyVoice(voice);
    }
}

void AudioSystem::Register(AudioListener& listener)
{
    m_Listeners.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener)
{
    std::erase(m_Listeners, &listener);
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume0to1)
{
    m_BusVolumes[static_cast<size_t>(bus)] = std::clamp(volume0to1, 0.0f, 1.0f);
    m_Backend->SetMixLevels(m_BusVolumes, m_Duck);
}

void AudioSystem::OnClipStarted(const AudioClip& clip, float pitch)
{
    if (clip.Info().DucksMusic)
    {
        // Overlapping stingers take the longer remaining time instead of adding up. A 3 second
        // clip at pitch 1.5 holds the music down for 2 seconds.
        m_DuckSecondsLeft = std::max(m_DuckSecondsLeft, clip.Length() / std::max(pitch, 0.01f));
    }
}

void AudioSystem::PlayInterface(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip)
    {
        return;
    }
    if (m_InterfaceVoice < 0)
    {
        // Made at the first interface sound and then shared by later ones.
        m_InterfaceVoice = m_Backend->CreateVoice();
    }
    m_Backend->PlayOneShot(m_InterfaceVoice, clip, AudioVoiceSettings{}, 1.0f);
    OnClipStarted(*clip, 1.0f);
}

bool AudioSystem::ListenerPosition(glm::vec3& position) const
{
    for (const AudioListener* listener : m_Listeners)
    {
        if (listener->IsActiveAndEnabled())
        {
            position = listener->GetTransform().Position();
            return true;
        }
    }
    return false;
}

void AudioSystem::OnRender()
{
    // Unscaled time, so slowing or pausing the game's time does not stretch fades or the backend's
    // clock.
    const float seconds = m_Runtime.GetClock().UnscaledDeltaTime();
    // The music goes down fast when a stinger starts and comes back up once it is over.
    m_DuckSecondsLeft = std::max(0.0f, m_DuckSecondsLeft - seconds);
    const float duckTarget = m_DuckSecondsLeft > 0.0f ? DuckedMusicGain : 1.0f;
    const float duckStep = (1.0f - DuckedMusicGain) * seconds / DuckFadeSeconds;
    // Moves towards the target without passing it. Going down, a 0.1 second frame takes 0.25 off,
    // so 1 reaches 0.25 after 0.3 seconds.
    m_Duck = m_Duck < duckTarget ? std::min(duckTarget, m_Duck + duckStep) : std::max(duckTarget, m_Duck - duckStep);
    m_Backend->SetMixLevels(m_BusVolumes, m_Duck);
    for (AudioListener* listener : m_Listeners)
    {
        if (listener->IsActiveAndEnabled())
        {
            const Transform& pose = listener->GetTransform();
            m_Backend->SetListener(pose.Position(), pose.Rotation());
            break;
        }
    }
    for (AudioSource* source : m_Sources)
    {
        // Poses go out before Advance, so the backend moves on with this frame's positions.
        source->SyncVoice();
    }
    m_Backend->Advance(seconds);
}

} // namespace Engine
