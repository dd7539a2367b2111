#pragma once
// Mixing in software, as a sound card would: each sounding clip is read at its pitch (linear
// resampling to the output rate), heard at its level, bus gain and distance from the listener, panned
// left or right of the listener, and added into a stereo float buffer. The null backend mixes this
// way when a run records its sound.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoiceSettings.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{

class AudioMixer
{
public:
    static constexpr int SampleRate = 44100;
    // Frames a stream is read ahead by (one refill).
    static constexpr int StreamChunkFrames = 4096;

    // Where one sounding clip is read from.
    struct Playback
    {
        std::shared_ptr<const AudioClip> Clip;
        std::unique_ptr<AudioStream> Stream;
        // A stream's frames read ahead, one frame of the previous read first so reads join smoothly.
        std::vector<int16_t> Chunk;
        int ChunkFrames = 0;
        double Cursor = 0.0; // in the clip's frames (a stream: the index in the chunk)
        bool Ended = false;

        // Starts clip from its first frame (opens its stream when it is streamed).
        void Start(const std::shared_ptr<const AudioClip>& clip);
        void Clear();
    };

    // How loud a spatial sound at settings.Position is at listener, as OpenAL's clamped models
    // compute it: 1 for a sound that is not spatial.
    static float DistanceGain(const AudioVoiceSettings& settings, const glm::vec3& listener);

    // Adds playback's next frames into out (interleaved stereo) at gain, panned for its position
    // relative to the listener; loops when loop. Returns false once the clip has ended.
    static bool Mix(Playback& playback, const AudioVoiceSettings& settings, float gain, bool loop,
                    const glm::vec3& listener, const glm::quat& listenerRotation, std::span<float> out);

private:
    static bool Refill(Playback& playback, bool loop);
};

} // namespace Engine
