/*
 * Simulates playback by counting down seconds, and mixes in software while recording. Play and
 * PlayOneShot set a sound's remaining time, Advance reduces it and IsPlaying reads it, so without
 * Advance a sound never ends by itself. Voice numbers are indices into m_Voices; one-shots sit in
 * a fixed array whose indices are the pool's slots, each tied to its owner's number. During a
 * recording, Advance first mixes the step and writes it, and the frames written so far serve as
 * the clock for the cue list.
 */
#include "engine/audio/backend/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Higher pitch plays faster: 2 seconds at pitch 2 last 1 second. The floor keeps a zero or
// negative pitch from dividing by zero or giving a negative time.
float PlayTime(const AudioClip& clip, float pitch)
{
    return clip.Length() / std::max(pitch, 0.01f);
}
} // namespace

NullAudioBackend::NullAudioBackend() : m_OneShots(static_cast<size_t>(VoiceLimit))
{
    m_Records.reserve(RecordCapacity);
}

int NullAudioBackend::CreateVoice()
{
    // The lowest free slot is reused, reset to defaults, so other voices keep their numbers.
    for (size_t i = 0; i < m_Voices.size(); ++i)
    {
        if (!m_Voices[i].Used)
        {
            m_Voices[i] = Voice{};
            m_Voices[i].Used = true;
            return static_cast<int>(i);
        }
    }
    m_Voices.emplace_back();
    m_Voices.back().Used = true;
    return static_cast<int>(m_Voices.size()) - 1;
}

void NullAudioBackend::DestroyVoice(int voice)
{
    if (Voice* v = Find(voice))
    {
        // Comes before the reset: Stop also releases the voice's one-shots, which would otherwise
        // pass to the next voice given this number.
        Stop(voice);
        *v = Voice{};
    }
}

NullAudioBackend::Voice* NullAudioBackend::Find(int voice)
{
    return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Find(voice));
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const
{
    if (voice < 0 || voice >= static_cast<int>(m_Voices.size()) || !m_Voices[voice].Used)
    {
        return nullptr;
    }
    return &m_Voices[voice];
}

void NullAudioBackend::Record(const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings,
                              bool oneShot)
{
    if (m_Records.size() == RecordCapacity)
    {
        // Dropping the first record keeps Records() oldest first and within the reserved capacity.
        m_Records.erase(m_Records.begin());
    }
    m_Records.push_back(AudioPlayRecord{clip, settings, oneShot});
}

void NullAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip,
                            const AudioVoiceSettings& settings)
{
    Voice* v = Find(voice);
    if (!v || !clip)
    {
        return;
    }
    v->Settings = settings;
    v->Main.Looping = settings.Loop;
    v->Main.Remaining = PlayTime(*clip, settings.Pitch);
    v->Main.Playback.Clear();
    // Time is kept either way; the playback position matters to the mixer, so it is started just
    // for a recording.
    if (IsRecording())
    {
        v->Main.Playback.Start(clip);
        Cue(*clip, settings, 1.0f);
    }
    Record(clip, settings, false);
}

void NullAudioBackend::Release(int shot)
{
    m_OneShots[static_cast<size_t>(shot)] = OneShot{};
    m_Pool.Release(shot);
}

void NullAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                                   const AudioVoiceSettings& settings, float volumeScale)
{
    // A one-shot is short and whole: a streamed clip only plays as a source's own clip.
    if (!Find(voice) || !clip || clip->IsStreamed())
    {
        return;
    }
    const int slot = m_Pool.Claim(clip->Info().Priority);
    if (slot < 0)
    {
        return;
    }
    OneShot& shot = m_OneShots[static_cast<size_t>(slot)];
    shot.Owner = voice;
    shot.Shot.Remaining = PlayTime(*clip, settings.Pitch);
    shot.Shot.Looping = false;
    shot.Shot.Scale = volumeScale;
    shot.Shot.Playback.Clear();
    if (IsRecording())
    {
        shot.Shot.Playback.Start(clip);
        Cue(*clip, settings, volumeScale);
    }
    // Set outside the recording branch too, because SoundingOneShots takes the names from here.
    shot.Shot.Playback.Clip = clip;
    // The record holds what is heard, not what was passed: volume 0.5 at scale 0.4 is noted as
    // 0.2, without looping.
    AudioVoiceSettings heard = settings;
    heard.Volume *= volumeScale;
    heard.Loop = false;
    Record(clip, heard, true);
}

void NullAudioBackend::Stop(int voice)
{
    if (Voice* v = Find(voice))
    {
        v->Main.Remaining = 0.0f;
        v->Main.Looping = false;
        v->Main.Playback.Clear();
    }
    for (size_t i = 0; i < m_OneShots.size(); ++i)
    {
        if (m_OneShots[i].Owner == voice)
        {
            Release(static_cast<int>(i));
        }
    }
}

bool NullAudioBackend::IsPlaying(int voice) const
{
    const Voice* v = Find(voice);
    if (!v)
    {
        return false;
    }
    // A looping sound's Remaining also runs down to 0, so Looping has to be tested on its own.
    return v->Main.Looping || v->Main.Remaining > 0.0f ||
           std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [voice](const OneShot& shot) { return shot.Owner == voice && shot.Shot.Remaining > 0.0f; });
}

void NullAudioBackend::Update(int voice, const AudioVoiceSettings& settings)
{
    if (Voice* v = Find(voice))
    {
        v->Settings = settings;
    }
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::quat& rotation)
{
    m_ListenerPosition = position;
    m_ListenerRotation = rotation;
}

NullAudioBackend::~NullAudioBackend()
{
    StopRecording();
}

void NullAudioBackend::StopRecording()
{
    m_Writer.Close();
    if (m_Cues)
    {
        std::fclose(m_Cues);
        m_Cues = nullptr;
    }
}

float NullAudioBackend::HeardGain(const AudioClip& clip, const AudioVoiceSettings& settings, float scale) const
{
    // The factors multiply: volume 0.5, scale 0.5, mix gain 0.8 and distance gain 0.5 give 0.1.
    // Cue and MixSound share this, so the listed level is worked out the same way as the mixed
    // one.
    return settings.Volume * scale * clip.MixGain(m_BusVolumes, m_MusicDuck) *
           AudioMixer::DistanceGain(settings, m_ListenerPosition);
}

void NullAudioBackend::Cue(const AudioClip& clip, const AudioVoiceSettings& settings, float scale)
{
    if (!m_Cues)
    {
        return;
    }
    const float heard = HeardGain(clip, settings, scale);
    std::fprintf(m_Cues, "%9.3f %-16s %s gain %.3f\n",
                 static_cast<double>(m_Writer.FramesWritten()) / AudioMixer::SampleRate, clip.Name().c_str(),
                 std::string(AudioBusName(clip.Info().Bus)).c_str(), static_cast<double>(heard));
}

bool NullAudioBackend::StartRecording(const std::filesystem::path& path, std::string& problem)
{
    if (!m_Writer.Open(path, AudioMixer::SampleRate, 2, problem))
    {
        return false;
    }
    const std::string cues = path.string() + ".cues";
    m_Cues = std::fopen(cues.c_str(), "w");
    if (!m_Cues)
    {
        // Closing the WAV makes IsRecording false again, so a failed start leaves no half
        // recording running.
        m_Writer.Close();
        problem = "cannot write " + cues;
        return false;
    }
    // Room for a slow frame's mix, so recording allocates nothing while it runs.
    m_Mix.reserve(static_cast<size_t>(AudioMixer::SampleRate) * 2);
    return true;
}

void NullAudioBackend::MixSound(Sound& sound, const AudioVoiceSettings& settings, std::span<float> out) const
{
    const AudioClip* clip = sound.Playback.Clip.get();
    if (!clip)
    {
        return;
    }
    AudioMixer::Mix(sound.Playback, settings, HeardGain(*clip, settings, sound.Scale), sound.Looping, m_ListenerPosition, m_ListenerRotation, out);
}

void NullAudioBackend::MixInto(float seconds, std::vector<float>& out)
{
    // Fractions of a frame carry over so the recording keeps pace: at 100.6 frames a step, the
    // first call mixes 100 and keeps 0.6, the second has 101.2 and mixes 101.
    m_PendingFrames += static_cast<double>(seconds) * AudioMixer::SampleRate;
    const size_t frames = static_cast<size_t>(m_PendingFrames);
    m_PendingFrames -= static_cast<double>(frames);
    out.assign(frames * 2, 0.0f);
    for (Voice& v : m_Voices)
    {
        if (v.Used && (v.Main.Looping || v.Main.Remaining > 0.0f))
        {
            MixSound(v.Main, v.Settings, out);
        }
    }
    for (OneShot& shot : m_OneShots)
    {
        // A one-shot follows its owner's latest settings, so Update moves it too; its scale stays
        // its own.
        if (const Voice* owner = Find(shot.Owner); owner && shot.Shot.Remaining > 0.0f)
        {
            MixSound(shot.Shot, owner->Settings, out);
        }
    }
}

void NullAudioBackend::Advance(float seconds)
{
    // Mixing comes before the countdown: a sound with less time left than this step would already
    // be at 0 and lose its end.
    if (IsRecording())
    {
        MixInto(seconds, m_Mix);
        m_Writer.Write(m_Mix);
    }
    for (Voice& v : m_Voices)
    {
        if (v.Used)
        {
            v.Main.Remaining = std::max(0.0f, v.Main.Remaining - seconds);
        }
    }
    for (size_t i = 0; i < m_OneShots.size(); ++i)
    {
        OneShot& shot = m_OneShots[i];
        // The condition also does the countdown. Testing Owner first skips free slots, which would
        // otherwise be released again at each step.
        if (shot.Owner >= 0 && (shot.Shot.Remaining = std::max(0.0f, shot.Shot.Remaining - seconds)) <= 0.0f)
        {
            Release(static_cast<int>(i));
        }
    }
}

const AudioVoiceSettings* NullAudioBackend::VoiceSettings(int voice) const
{
    // The pointer aims into m_Voices, so it holds only until CreateVoice grows the vector.
    const Voice* v = Find(voice);
    return v ? &v->Settings : nullptr;
}

std::vector<std::string> NullAudioBackend::SoundingOneShots() const
{
    std::vector<std::string> names;
    for (const OneShot& shot : m_OneShots)
    {
        if (shot.Owner >= 0 && shot.Shot.Playback.Clip)
        {
            names.push_back(shot.Shot.Playback.Clip->Name());
        }
    }
    return names;
}

} // namespace Engine
