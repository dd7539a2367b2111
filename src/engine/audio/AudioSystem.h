#pragma once
// The game's sound: owns the backend (OpenAL Soft or the null backend, chosen at start-up), the
// registered sources and listeners, the library of clips, and the mixer's bus volumes. Once per frame
// it moves the listener and the spatial voices, ducks the music under a stinger and lets the backend
// keep time.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Random.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/runtime/FrameSystem.h"

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class AudioListener;
class AudioSource;
class NullAudioBackend;
class Runtime;

class AudioSystem : public FrameSystem
{
public:
    enum class Backend
    {
        OpenAL,
        Null,
    };

    // Adds the current runtime's audio system with that backend (OpenAL falls back to the null
    // backend, with one log line, when no device opens). An existing system is returned as it is.
    static AudioSystem& Create(Backend backend);
    // The current runtime's audio system; a null-backend one is added when there is none.
    static AudioSystem& Get();

    AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    AudioBackend& GetBackend() { return *m_Backend; }
    // The null backend, or nullptr when sound goes to a device.
    NullAudioBackend* Recorder() { return m_Recorder; }
    // Mixes everything the null backend plays into a WAV file at path from now on, and readies the
    // clips as for a device; false (and why) without the null backend or when the file cannot be made.
    bool StartRecording(const std::filesystem::path& path, std::string& problem);
    ClipLibrary& Clips() { return m_Clips; }
    // Draws which variation of a sound plays (a footstep, a landing): a source of its own, so playing a
    // sound never changes what the game's seeded random source gives next.
    Random& Variation() { return m_Variation; }

    // The music's gain while a stinger sounds, and how long it takes to go down or back up.
    static constexpr float DuckedMusicGain = 0.25f;
    static constexpr float DuckFadeSeconds = 0.3f;

    // A bus's volume from 0 to 1 (the settings' sliders); every voice on it follows at once.
    void SetBusVolume(AudioBus bus, float volume0to1);
    float BusVolume(AudioBus bus) const { return m_BusVolumes[static_cast<size_t>(bus)]; }
    // How far the music is down now: 1, or down to DuckedMusicGain under a stinger.
    float MusicDuck() const { return m_Duck; }
    // Sources tell the system what they start: a clip that ducks the music holds it down while it sounds.
    void OnClipStarted(const AudioClip& clip, float pitch);

    int Register(AudioSource& source);
    void Unregister(AudioSource& source, int voice);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

    // Plays clip once, not placed in the world (the interface's clicks); nothing for none.
    void PlayInterface(const std::shared_ptr<const AudioClip>& clip);
    // Where the first enabled listener is; false when there is none.
    bool ListenerPosition(glm::vec3& position) const;

    void OnRender() override;

private:
    Runtime& m_Runtime;
    std::unique_ptr<AudioBackend> m_Backend;
    NullAudioBackend* m_Recorder = nullptr;
    ClipLibrary m_Clips;
    Random m_Variation;
    AudioBusGains m_BusVolumes{1.0f, 1.0f, 1.0f};
    float m_DuckSecondsLeft = 0.0f;
    float m_Duck = 1.0f;
    int m_InterfaceVoice = -1;
    std::vector<AudioSource*> m_Sources;
    std::vector<AudioListener*> m_Listeners;
};

} // namespace Engine
