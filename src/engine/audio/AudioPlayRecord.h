#pragma once
// One sound the null backend was asked to play: which clip, by which source, how loud, where and how
// far it carries, and whether it was a one-shot. Tests and headless reports read these.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoiceSettings.h"

#include <memory>
#include <string>

namespace Engine
{

struct AudioPlayRecord
{
    std::shared_ptr<const AudioClip> Clip;
    AudioVoiceSettings Settings;
    bool OneShot = false;

    const std::string& ClipName() const { return Clip->Name(); }
    int SourceId() const { return Settings.SourceId; }
    float Volume() const { return Settings.Volume; }
    float MaxDistance() const { return Settings.MaxDistance; }
    const glm::vec3& Position() const { return Settings.Position; }
};

} // namespace Engine
