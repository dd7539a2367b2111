/*
 * Plays sounds on the default output device through OpenAL. Open builds a Device with its context,
 * a fixed set of one-shot sources and a scratch buffer for streaming; CreateVoice adds one source
 * per voice. Whole clips are uploaded once and shared between sources, while streamed clips pass
 * through a small queue that Advance must keep refilled. Each gain combines a sound's settings
 * with the stored bus volumes and duck, so Play, Update and SetMixLevels arrive at the same level.
 * One-shots remember their owner's number, by which Stop and Update find them.
 */
#include "engine/audio/backend/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include "engine/audio/AudioVoicePool.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <unistd.h>
#include <vector>

namespace Engine
{

// Holds the OpenAL objects and frees them in its destructor, so an Open that gives up half-way
// needs no release code of its own.
struct OpenALAudioBackend::Device
{
    // A source's own voice; a streamed clip plays through queued buffers refilled as they finish.
    struct Voice
    {
        ALuint Source = 0;
        std::shared_ptr<const AudioClip> Clip;
        AudioVoiceSettings Settings;
        std::unique_ptr<AudioStream> Stream;
        // The ids are 0 until the first streamed play, then kept for later ones.
        std::array<ALuint, StreamBuffers> Queue{};
        bool StreamEnded = false;
    };
    struct OneShot
    {
        ALuint Source = 0;
        int Owner = -1;
        float Scale = 1.0f; // the one-shot's level relative to its owner's
        std::shared_ptr<const AudioClip> Clip;
    };
    struct Buffer
    {
        std::shared_ptr<const AudioClip> Clip; // keeps the address from being reused
        ALuint Id = 0;
    };

    ALCdevice* Output = nullptr;
    ALCcontext* Context = nullptr;
    bool PerSourceModel = false;
    std::vector<std::unique_ptr<Voice>> Voices; // nullptr = free slot
    std::vector<OneShot> OneShots;
    // Slot i of the pool stands for OneShots[i], so the two must stay the same size.
    AudioVoicePool Pool{VoiceLimit};
    // Entries stay until the device closes, so a clip is uploaded once however often it plays.
    std::map<const AudioClip*, Buffer> Buffers;
    AudioBusGains BusVolumes{1.0f, 1.0f, 1.0f};
    float MusicDuck = 1.0f;
    // One refill's frames, kept so streaming allocates nothing while it plays.
    std::vector<int16_t> Scratch;

    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source, and both go while the context is still current. The output closes last because the
    // context was made on it.
    ~Device()
    {
        for (std::unique_ptr<Voice>& voice : Voices)
        {
            if (voice)
                Release(*voice);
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

    static void Release(Voice& voice)
    {
        alSourceStop(voice.Source);
        // Detaching also empties a stream's queue, without which its buffers could not be deleted
        // below.
        alSourcei(voice.Source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.Source);
        if (voice.Queue[0])
            alDeleteBuffers(StreamBuffers, voice.Queue.data());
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
        alBufferData(id, Format(*clip), clip->Samples().data(),
                     static_cast<ALsizei>(clip->Samples().size() * sizeof(int16_t)), clip->SampleRate());
        Buffers.emplace(clip.get(), Buffer{clip, id});
        return id;
    }

    static ALenum Format(const AudioClip& clip) { return clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

    Voice* Find(int voice) const
    {
        return voice >= 0 && voice < static_cast<int>(Voices.size()) ? Voices[static_cast<size_t>(voice)].get() : nullptr;
    }

    float Gain(const AudioClip* clip, const AudioVoiceSettings& settings, float scale) const
    {
        const float mix = clip ? clip->MixGain(BusVolumes, MusicDuck) : 1.0f;
        // OpenAL rejects a negative gain and would keep the old one.
        return std::max(0.0f, settings.Volume * scale * mix);
    }

    void Apply(ALuint source, const AudioClip* clip, const AudioVoiceSettings& settings, float scale, bool loop)
    {
        alSourcef(source, AL_GAIN, Gain(clip, settings, scale));
        alSourcef(source, AL_PITCH, std::clamp(settings.Pitch, 0.01f, 4.0f));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Pinned to the listener with no roll-off, so neither moving nor turning changes how the
        // sound is heard.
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
        // Keeps the far limit from falling below the near one: with a minimum of 5 and a maximum
        // of 3, 5 is used.
        alSourcef(source, AL_MAX_DISTANCE, std::max(settings.MaxDistance, settings.MinDistance));
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        // Without the extension, a spatial source uses the inverse model set in Open, whatever its
        // RollOff.
        if (PerSourceModel)
        {
            alSourcei(source, AL_DISTANCE_MODEL,
                      settings.RollOff == AudioRollOff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
        }
    }

    // Fills and queues one stream buffer; false once the stream has nothing more.
    bool QueueNext(Voice& voice, ALuint buffer)
    {
        if (voice.StreamEnded || !voice.Stream)
        {
            return false;
        }
        const int channels = voice.Clip->Channels();
        const int frames = voice.Stream->Fill(Scratch.data(), StreamFrames, voice.Settings.Loop);
        // A fill cut short marks the end, but its frames are still queued; the next call is the
        // one that returns false. Fill is told about looping, so a loop is joined inside the
        // stream.
        if (frames < StreamFrames)
        {
            voice.StreamEnded = true;
        }
        if (frames <= 0)
        {
            return false;
        }
        alBufferData(buffer, Format(*voice.Clip), Scratch.data(),
                     static_cast<ALsizei>(static_cast<size_t>(frames) * static_cast<size_t>(channels) * sizeof(int16_t)),
                     voice.Clip->SampleRate());
        alSourceQueueBuffers(voice.Source, 1, &buffer);
        return true;
    }

    void Refill(Voice& voice)
    {
        ALint processed = 0;
        alGetSourcei(voice.Source, AL_BUFFERS_PROCESSED, &processed);
        bool queued = false;
        for (; processed > 0; --processed)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(voice.Source, 1, &buffer);
            // QueueNext stands on the left so that it runs for each finished buffer, even once
            // queued is true.
            queued = QueueNext(voice, buffer) || queued;
        }
        // A source that ran dry while a slow frame held the refill back starts again.
        ALint waiting = 0;
        alGetSourcei(voice.Source, AL_BUFFERS_QUEUED, &waiting);
        // Something must have been newly queued, so a stream that has played to its end is not
        // started again.
        if (queued && waiting > 0 && !Sounding(voice.Source))
        {
            alSourcePlay(voice.Source);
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
        // Flushed on both sides of the switch, so text buffered before it still reaches the real
        // output and text buffered during it goes to the sink.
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
        // The inner block ends right after the call, so standard error is back before anything
        // else runs.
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
        // Per-source models are ignored until this is enabled.
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    device->OneShots.resize(VoiceLimit);
    device->Scratch.resize(static_cast<size_t>(StreamFrames) * 2);
    for (Device::OneShot& shot : device->OneShots)
    {
        alGenSources(1, &shot.Source);
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device) : m_Device(std::move(device)) {}

// Defaulted here, where Device is a complete type, as unique_ptr needs that to delete one.
OpenALAudioBackend::~OpenALAudioBackend() = default;

int OpenALAudioBackend::CreateVoice()
{
    auto voice = std::make_unique<Device::Voice>();
    alGenSources(1, &voice->Source);
    std::vector<std::unique_ptr<Device::Voice>>& voices = m_Device->Voices;
    auto free = std::find(voices.begin(), voices.end(), nullptr);
    if (free != voices.end())
    {
        *free = std::move(voice);
        return static_cast<int>(free - voices.begin());
    }
    voices.push_back(std::move(voice));
    return static_cast<int>(voices.size()) - 1;
}

void OpenALAudioBackend::DestroyVoice(int voice)
{
    Device::Voice* v = m_Device->Find(voice);
    if (!v)
    {
        return;
    }
    // Stop lets go of the voice's one-shots too, so none of them answers to the next voice given
    // this number.
    Stop(voice);
    Device::Release(*v);
    m_Device->Voices[static_cast<size_t>(voice)] = nullptr;
}

void OpenALAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip,
                              const AudioVoiceSettings& settings)
{
    Device::Voice* v = m_Device->Find(voice);
    if (!v || !clip)
    {
        return;
    }
    // OpenAL will not change the buffer of a playing source, so the stop comes first. Setting
    // buffer 0 then clears a single buffer or a whole queue alike, which lets a voice switch
    // between whole and streamed clips.
    alSourceStop(v->Source);
    alSourcei(v->Source, AL_BUFFER, 0);
    v->Clip = clip;
    v->Settings = settings;
    v->Stream = nullptr;
    if (!clip->IsStreamed())
    {
        alSourcei(v->Source, AL_BUFFER, static_cast<ALint>(m_Device->BufferFor(clip)));
        m_Device->Apply(v->Source, clip.get(), settings, 1.0f, settings.Loop);
        alSourcePlay(v->Source);
        return;
    }
    v->Stream = clip->OpenStream();
    v->StreamEnded = false;
    if (!v->Queue[0])
    {
        alGenBuffers(StreamBuffers, v->Queue.data());
    }
    // AL_LOOPING stays off for a stream: it would repeat the queued buffers and keep them from
    // being reported as processed. Loop reaches Fill through the voice's Settings instead.
    m_Device->Apply(v->Source, clip.get(), settings, 1.0f, false);
    for (ALuint buffer : v->Queue)
    {
        // A stream shorter than the queue leaves the remaining buffers unused, as QueueNext turns
        // them down once the end is reached.
        m_Device->QueueNext(*v, buffer);
    }
    alSourcePlay(v->Source);
}

void OpenALAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                                     const AudioVoiceSettings& settings, float volumeScale)
{
    // A one-shot is short and whole: a streamed clip only plays as a source's own clip.
    if (!m_Device->Find(voice) || !clip || clip->IsStreamed())
    {
        return;
    }
    std::vector<Device::OneShot>& shots = m_Device->OneShots;
    // The pool is not told when a source runs out, so finished ones are handed back before the
    // claim; otherwise ended sounds would still hold their slots.
    for (size_t i = 0; i < shots.size(); ++i)
    {
        if (m_Device->Pool.At(static_cast<int>(i)).Busy && !Device::Sounding(shots[i].Source))
        {
            m_Device->Pool.Release(static_cast<int>(i));
        }
    }
    const int slot = m_Device->Pool.Claim(clip->Info().Priority);
    if (slot < 0)
    {
        return;
    }
    Device::OneShot& shot = shots[static_cast<size_t>(slot)];
    alSourceStop(shot.Source);
    shot.Owner = voice;
    shot.Scale = volumeScale;
    shot.Clip = clip;
    alSourcei(shot.Source, AL_BUFFER, static_cast<ALint>(m_Device->BufferFor(clip)));
    m_Device->Apply(shot.Source, clip.get(), settings, volumeScale, false);
    alSourcePlay(shot.Source);
}

void OpenALAudioBackend::Stop(int voice)
{
    if (Device::Voice* v = m_Device->Find(voice))
    {
        alSourceStop(v->Source);
        // Dropping the stream keeps Advance from refilling and restarting the source.
        v->Stream = nullptr;
        v->StreamEnded = true;
    }
    for (size_t i = 0; i < m_Device->OneShots.size(); ++i)
    {
        Device::OneShot& shot = m_Device->OneShots[i];
        if (shot.Owner == voice)
        {
            alSourceStop(shot.Source);
            shot.Owner = -1;
            m_Device->Pool.Release(static_cast<int>(i));
        }
    }
}

bool OpenALAudioBackend::IsPlaying(int voice) const
{
    const Device::Voice* v = m_Device->Find(voice);
    if (!v)
    {
        return false;
    }
    // A stream with more to give counts as playing even if its source has run dry for a moment,
    // since the next refill restarts it.
    if (Device::Sounding(v->Source) || (v->Stream && !v->StreamEnded))
    {
        return true;
    }
    return std::any_of(m_Device->OneShots.begin(), m_Device->OneShots.end(), [voice](const Device::OneShot& shot) {
        return shot.Owner == voice && Device::Sounding(shot.Source);
    });
}

void OpenALAudioBackend::Update(int voice, const AudioVoiceSettings& settings)
{
    Device::Voice* v = m_Device->Find(voice);
    if (!v)
    {
        return;
    }
    // Stored as well as applied: later refills take Loop from here, and SetMixLevels takes the
    // volume.
    v->Settings = settings;
    m_Device->Apply(v->Source, v->Clip.get(), settings, 1.0f, settings.Loop && !v->Stream);
    for (Device::OneShot& shot : m_Device->OneShots)
    {
        // A finished one-shot keeps its owner's number until its slot is reused or stopped, so the
        // source itself is asked as well.
        if (shot.Owner == voice && Device::Sounding(shot.Source))
        {
            m_Device->Apply(shot.Source, shot.Clip.get(), settings, shot.Scale, false);
        }
    }
}

void OpenALAudioBackend::SetMixLevels(const AudioBusGains& busVolumes, float musicDuck)
{
    if (busVolumes == m_Device->BusVolumes && musicDuck == m_Device->MusicDuck)
    {
        return;
    }
    m_Device->BusVolumes = busVolumes;
    m_Device->MusicDuck = musicDuck;
    for (const std::unique_ptr<Device::Voice>& v : m_Device->Voices)
    {
        // Of what Apply sets, the gain alone depends on the mix levels, so the rest is left as it
        // was.
        if (v)
            alSourcef(v->Source, AL_GAIN, m_Device->Gain(v->Clip.get(), v->Settings, 1.0f));
    }
    for (Device::OneShot& shot : m_Device->OneShots)
    {
        if (shot.Owner >= 0)
        {
            if (const Device::Voice* owner = m_Device->Find(shot.Owner))
                alSourcef(shot.Source, AL_GAIN, m_Device->Gain(shot.Clip.get(), owner->Settings, shot.Scale));
        }
    }
}

void OpenALAudioBackend::SetListener(const glm::vec3& position, const glm::quat& rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // Mirrors z as Apply does for sources: with no rotation, forward (0, 0, 1) becomes (0, 0, -1)
    // and up stays (0, 1, 0). Changing one side alone would swap front and back.
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioBackend::Advance(float)
{
    // OpenAL plays on by itself, so the elapsed time is unused; what counts is that this runs
    // again before the queued buffers are used up.
    for (const std::unique_ptr<Device::Voice>& v : m_Device->Voices)
    {
        if (v && v->Stream)
            m_Device->Refill(*v);
    }
}

} // namespace Engine
