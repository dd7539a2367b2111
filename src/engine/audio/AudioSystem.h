#pragma once
// The game's sound: owns the backend (OpenAL Soft or the recording null backend, chosen at start-up),
// the registered sources and listeners, and the library of synthesized clips. Once per frame it moves
// the listener and the spatial voices and lets the backend keep time.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/runtime/FrameSystem.h"

#include <memory>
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
    // The recording backend, or nullptr when sound goes to a device.
    NullAudioBackend* Recorder() { return m_Recorder; }
    ClipLibrary& Clips() { return m_Clips; }

    int Register(AudioSource& source);
    void Unregister(AudioSource& source, int voice);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

    void OnRender() override;

private:
    Runtime& m_Runtime;
    std::unique_ptr<AudioBackend> m_Backend;
    NullAudioBackend* m_Recorder = nullptr;
    ClipLibrary m_Clips;
    std::vector<AudioSource*> m_Sources;
    std::vector<AudioListener*> m_Listeners;
};

} // namespace Engine
