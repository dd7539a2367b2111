/*
 * Turns a playing clip into stereo float samples, added to whatever the output buffer already
 * holds. Start prepares a Playback, then each Mix call moves its cursor on by a step set by sample
 * rate and pitch, reading a clip's samples directly or a stream's through the chunk that Refill
 * tops up. What must last between calls lives in the Playback. Mix pans but does not weaken a
 * sound with distance; that reaches it only through the caller's gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine
{
namespace
{
// Adds one stereo frame read between frames a and b at t, a mono clip sounding on both sides.
inline void AddFrame(const int16_t* a, const int16_t* b, float t, int channels, float left, float right, float* out)
{
    // Maps 16-bit samples to floats from -1 up to just under 1: -32768 gives exactly -1.
    constexpr float Scale = 1.0f / 32768.0f;
    const float l = (a[0] + (b[0] - a[0]) * t) * Scale;
    const float r = channels == 2 ? (a[1] + (b[1] - a[1]) * t) * Scale : l;
    out[0] += l * left;
    out[1] += r * right;
}
} // namespace

void AudioMixer::Playback::Start(const std::shared_ptr<const AudioClip>& clip)
{
    Clip = clip;
    Cursor = 0.0;
    Ended = !clip;
    ChunkFrames = 0;
    Stream = clip ? clip->OpenStream() : nullptr;
    if (Stream)
    {
        // Index 0 of a chunk holds the frame before it: the first frame read sits at index 1.
        Cursor = 1.0;
        Chunk.assign(static_cast<size_t>(StreamChunkFrames + 1) * static_cast<size_t>(clip->Channels()), 0);
    }
    else if (clip && clip->IsStreamed())
    {
        // No stream could be opened, so the playback ends here and Mix never goes on to ask the
        // clip for samples.
        Ended = true;
    }
}

void AudioMixer::Playback::Clear()
{
    Clip = nullptr;
    Stream = nullptr;
    Ended = true;
}

float AudioMixer::DistanceGain(const AudioVoiceSettings& settings, const glm::vec3& listener)
{
    if (!settings.Spatial)
    {
        return 1.0f;
    }
    // The floor keeps the inverse model from dividing by zero, and raising far to near keeps the
    // clamp's bounds in order.
    const float near = std::max(settings.MinDistance, 0.01f);
    const float far = std::max(settings.MaxDistance, near);
    const float distance = std::clamp(glm::length(settings.Position - listener), near, far);
    if (settings.RollOff == AudioRollOff::Linear)
    {
        // With distances 1 and 5, a sound 3 away gets 1 - 2/4 = 0.5. Equal distances leave no
        // slope to divide by, so the gain stays 1.
        return far > near ? 1.0f - (distance - near) / (far - near) : 1.0f;
    }
    return near / distance;
}

bool AudioMixer::Refill(Playback& playback, bool loop)
{
    const int channels = playback.Clip->Channels();
    // The last frame read stays in front, so interpolation runs on across the join.
    if (playback.ChunkFrames > 0)
    {
        std::copy_n(playback.Chunk.begin() + static_cast<long>(playback.ChunkFrames) * channels, channels,
                    playback.Chunk.begin());
    }
    const int read = playback.Stream->Fill(playback.Chunk.data() + channels, StreamChunkFrames, loop);
    if (read <= 0)
    {
        return false;
    }
    // Rebases the cursor onto the new chunk: after 4096 frames, 4096.5 becomes 0.5, halfway from
    // the kept frame to the first new one. It must use the old ChunkFrames, so it comes before the
    // update.
    playback.Cursor -= static_cast<double>(playback.ChunkFrames);
    playback.ChunkFrames = read;
    return true;
}

bool AudioMixer::Mix(Playback& playback, const AudioVoiceSettings& settings, float gain, bool loop,
                     const glm::vec3& listener, const glm::quat& listenerRotation, std::span<float> out)
{
    if (playback.Ended || !playback.Clip)
    {
        return false;
    }
    const AudioClip& clip = *playback.Clip;
    const int channels = clip.Channels();
    float left = gain;
    float right = gain;
    // Stereo clips keep their own left and right, so only mono ones are panned.
    if (settings.Spatial && channels == 1)
    {
        const glm::vec3 toSound = settings.Position - listener;
        const float length = glm::length(toSound);
        // Runs from -1 (fully left) to 1 (fully right) along the listener's right axis. A sound
        // practically at the listener has no direction and stays centred.
        const float pan = length > 0.001f ? glm::dot(toSound / length, listenerRotation * glm::vec3(1.0f, 0.0f, 0.0f)) : 0.0f;
        // The centre keeps both sides at full level and turning only lowers the far side: pan 0.5
        // gives left 0.71 and right 1.
        left *= std::min(1.0f, std::sqrt(std::max(0.0f, 1.0f - pan)));
        right *= std::min(1.0f, std::sqrt(std::max(0.0f, 1.0f + pan)));
    }
    // Source frames per output frame: a 22050 Hz clip at pitch 1 steps by 0.5. The clamp keeps a
    // zero or negative pitch from stopping the cursor or running it backwards.
    const double step = static_cast<double>(clip.SampleRate()) / SampleRate * std::clamp(settings.Pitch, 0.01f, 4.0f);
    const size_t frames = out.size() / 2;
    if (playback.Stream)
    {
        // Chunk frame i sits at index i + 1 of the chunk (index 0 holds the previous read's last frame).
        for (size_t f = 0; f < frames; ++f)
        {
            // A loop rather than a single test, because a short read can hold fewer frames than
            // the cursor has to skip.
            while (playback.Cursor >= static_cast<double>(playback.ChunkFrames))
            {
                if (!Refill(playback, loop))
                {
                    playback.Ended = true;
                    return false;
                }
            }
            const int index = static_cast<int>(std::floor(playback.Cursor));
            const float t = static_cast<float>(playback.Cursor - index);
            const int16_t* a = playback.Chunk.data() + static_cast<long>(index) * channels;
            AddFrame(a, a + channels, t, channels, left, right, out.data() + f * 2);
            playback.Cursor += step;
        }
        return true;
    }
    const std::vector<int16_t>& samples = clip.Samples();
    const int count = clip.FrameCount();
    if (count <= 0)
    {
        playback.Ended = true;
        return false;
    }
    for (size_t f = 0; f < frames; ++f)
    {
        if (playback.Cursor >= count)
        {
            if (!loop)
            {
                playback.Ended = true;
                return false;
            }
            // Keeps the overshoot so the loop stays in time: with 100 frames, 100.5 goes on at
            // 0.5.
            playback.Cursor = std::fmod(playback.Cursor, static_cast<double>(count));
        }
        const int index = static_cast<int>(playback.Cursor);
        // The last frame blends into the first when looping, and otherwise into itself, so nothing
        // past the end is read.
        const int next = index + 1 < count ? index + 1 : (loop ? 0 : index);
        const float t = static_cast<float>(playback.Cursor - index);
        const int16_t* a = samples.data() + static_cast<long>(index) * channels;
        const int16_t* b = samples.data() + static_cast<long>(next) * channels;
        AddFrame(a, b, t, channels, left, right, out.data() + f * 2);
        playback.Cursor += step;
    }
    return true;
}

} // namespace Engine
