#pragma once
// A set of interchangeable sounds (the deaths, the won or lost match): each time it plays, one of
// its clips is drawn at random so that repeated events do not always sound the same.

#include "engine/audio/AudioClip.h"
#include "engine/resources/Asset.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

class AudioClipSet : public Engine::Asset
{
public:
    AudioClipSet() = default;
    // Clips named as in the clip library ("Win", "Death").
    explicit AudioClipSet(std::vector<std::string> clips) : m_Clips(std::move(clips)) {}

    const std::vector<std::string>& Clips() const { return m_Clips; }
    // A clip drawn uniformly among the set's entries; none for an empty set or an unknown clip name.
    std::shared_ptr<const Engine::AudioClip> GetRandomClip() const;

    // Builds the asset from a content file of type "AudioClipSet".
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    std::vector<std::string> m_Clips;
};
