#pragma once
// What a backend needs to play a source's voice: level, pitch, looping, and where and how far it is
// heard. Built from an AudioSource and its transform each time something changes.

#include <glm/vec3.hpp>

namespace Engine
{

enum class AudioRollOff
{
    Linear,  // full level up to the min distance, silent at the max distance
    Inverse, // min distance / distance, no quieter than at the max distance
};

struct AudioVoiceSettings
{
    int SourceId = 0; // the source's instance id, for records
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    bool Spatial = false;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    AudioRollOff RollOff = AudioRollOff::Inverse;
    glm::vec3 Position{0.0f};
};

} // namespace Engine
