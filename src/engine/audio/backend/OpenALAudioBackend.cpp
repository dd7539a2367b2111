#include "engine/audio/backend/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <unistd.h>
#include <vector>

namespace Engine
{

struct OpenALAudioBackend::Device
{
    struct OneShot
    {
        ALuint Source = 0;
        int Owner = -1;
        float Scale = 1.0f; // the one-shot's level relative to its owner's
    };
    struct Buffer
    {
        std::shared_ptr<const AudioClip> Clip; // keeps the address from being reused
        ALuint Id = 0;
    };

    ALCdevice* Output = nullptr;
    ALCcontext* Context = nullptr;
    bool PerSourceModel = false;
    std::vector<ALuint> Voices; // 0 = free slot
    std::vector<OneShot> OneShots;
    int NextOneShot = 0;
    std::map<const AudioClip*, Buffer> Buffers;

    ~Device()
    {
        for (ALuint source : Voices)
        {
            if (source)
                alDeleteSources(1, &source);
        }
        for (OneShot& shot : OneShots)
        {
            alDeleteSources(1, &shot.Source);
        }
        for (auto& entry : Buffers)
        {
            alDeleteBuffers(1, &entry.second.Id);
        }
        alcMakeContextCurrent(nullptr);
        if (Context)
            alcDestroyContext(Context);
        if (Output)
            alcCloseDevice(Output);
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip)
    {
        auto found = Buffers.find(clip.get());
        if (found != Buffers.end())
        {
            return found->second.Id;
        }
        ALuint id = 0;
        alGenBuffers(1, &id);
        const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, clip->Samples().data(), static_cast<ALsizei>(clip->Samples().size() * sizeof(int16_t)),
                     clip->SampleRate());
        Buffers.emplace(clip.get(), Buffer{clip, id});
        return id;
    }

    ALuint VoiceSource(int voice) const
    {
        return voice >= 0 && voice < static_cast<int>(Voices.size()) ? Voices[voice] : 0;
    }

    void Apply(ALuint source, const AudioVoiceSettings& settings, float scale, bool loop)
    {
        alSourcef(source, AL_GAIN, std::max(0.0f, settings.Volume * scale));
        alSourcef(source, AL_PITCH, std::clamp(settings.Pitch, 0.01f, 4.0f));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        if (!settings.Spatial)
        {
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            return;
        }
        // Our z points forward, OpenAL's towards the listener: z is mirrored.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, settings.Position.x, settings.Position.y, -settings.Position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, std::max(settings.MinDistance, 0.01f));
        alSourcef(source, AL_MAX_DISTANCE, std::max(settings.MaxDistance, settings.MinDistance));
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        if (PerSourceModel)
        {
            alSourcei(source, AL_DISTANCE_MODEL,
                      settings.RollOff == AudioRollOff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
        }
    }

    static bool Sounding(ALuint source)
    {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
};

namespace
{
// Sound libraries below OpenAL (ALSA above all) print a screenful to the standard error when there is
// no sound card; the game says it once in its own log instead. Only used while opening the device,
// at start-up.
class QuietStandardError
{
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        m_Saved = dup(STDERR_FILENO);
        int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_Saved >= 0 && sink >= 0)
        {
            dup2(sink, STDERR_FILENO);
        }
        if (sink >= 0)
        {
            close(sink);
        }
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (m_Saved >= 0)
        {
            dup2(m_Saved, STDERR_FILENO);
            close(m_Saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_Saved = -1;
};
} // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string& error)
{
    auto device = std::make_unique<Device>();
    {
        QuietStandardError quiet;
        device->Output = alcOpenDevice(nullptr);
    }
    if (!device->Output)
    {
        error = "no audio output device";
        return nullptr;
    }
    device->Context = alcCreateContext(device->Output, nullptr);
    if (!device->Context || !alcMakeContextCurrent(device->Context))
    {
        error = "the audio device refused a context";
        return nullptr;
    }
    device->PerSourceModel = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    if (device->PerSourceModel)
    {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    device->OneShots.resize(OneShotVoices);
    for (Device::OneShot& shot : device->OneShots)
    {
        alGenSources(1, &shot.Source);
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device) : m_Device(std::move(device)) {}

OpenALAudioBackend::~OpenALAudioBackend() = default;

int OpenALAudioBackend::CreateVoice()
{
    ALuint source = 0;
    alGenSources(1, &source);
    auto free = std::find(m_Device->Voices.begin(), m_Device->Voices.end(), 0u);
    if (free != m_Device->Voices.end())
    {
        *free = source;
        return static_cast<int>(free - m_Device->Voices.begin());
    }
    m_Device->Voices.push_back(source);
    return static_cast<int>(m_Device->Voices.size()) - 1;
}

void OpenALAudioBackend::DestroyVoice(int voice)
{
    ALuint source = m_Device->VoiceSource(voice);
    if (!source)
    {
        return;
    }
    Stop(voice);
    alDeleteSources(1, &source);
    m_Device->Voices[voice] = 0;
}

void OpenALAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip,
                              const AudioVoiceSettings& settings)
{
    ALuint source = m_Device->VoiceSource(voice);
    if (!source || !clip)
    {
        return;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(m_Device->BufferFor(clip)));
    m_Device->Apply(source, settings, 1.0f, settings.Loop);
    alSourcePlay(source);
}

void OpenALAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                                     const AudioVoiceSettings& settings, float volumeScale)
{
    if (!m_Device->VoiceSource(voice) || !clip)
    {
        return;
    }
    // A free pool voice, else the next one round the pool is taken over.
    std::vector<Device::OneShot>& pool = m_Device->OneShots;
    auto free = std::find_if(pool.begin(), pool.end(), [](const Device::OneShot& s) { return !Device::Sounding(s.Source); });
    Device::OneShot& shot = free != pool.end() ? *free : pool[m_Device->NextOneShot++ % pool.size()];
    alSourceStop(shot.Source);
    shot.Owner = voice;
    shot.Scale = volumeScale;
    alSourcei(shot.Source, AL_BUFFER, static_cast<ALint>(m_Device->BufferFor(clip)));
    m_Device->Apply(shot.Source, settings, volumeScale, false);
    alSourcePlay(shot.Source);
}

void OpenALAudioBackend::Stop(int voice)
{
    if (ALuint source = m_Device->VoiceSource(voice))
    {
        alSourceStop(source);
    }
    for (Device::OneShot& shot : m_Device->OneShots)
    {
        if (shot.Owner == voice)
        {
            alSourceStop(shot.Source);
            shot.Owner = -1;
        }
    }
}

bool OpenALAudioBackend::IsPlaying(int voice) const
{
    ALuint source = m_Device->VoiceSource(voice);
    if (!source)
    {
        return false;
    }
    if (Device::Sounding(source))
    {
        return true;
    }
    return std::any_of(m_Device->OneShots.begin(), m_Device->OneShots.end(), [voice](const Device::OneShot& shot) {
        return shot.Owner == voice && Device::Sounding(shot.Source);
    });
}

void OpenALAudioBackend::Update(int voice, const AudioVoiceSettings& settings)
{
    ALuint source = m_Device->VoiceSource(voice);
    if (!source)
    {
        return;
    }
    m_Device->Apply(source, settings, 1.0f, settings.Loop);
    for (Device::OneShot& shot : m_Device->OneShots)
    {
        if (shot.Owner == voice && Device::Sounding(shot.Source))
        {
            m_Device->Apply(shot.Source, settings, shot.Scale, false);
        }
    }
}

void OpenALAudioBackend::SetListener(const glm::vec3& position, const glm::quat& rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace Engine
