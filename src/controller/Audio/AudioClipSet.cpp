/*
 * Reads a list of clip names from JSON and, on each request, picks one by random index and looks
 * it up in the audio system's clip library.
 */
#include "controller/Audio/AudioClipSet.h"

#include "engine/audio/AudioSystem.h"
#include "engine/resources/AssetLoadContext.h"

#include <nlohmann/json.hpp>

std::shared_ptr<const Engine::AudioClip> AudioClipSet::GetRandomClip() const
{
    if (m_Clips.empty())
    {
        return nullptr;
    }
    // The draw is over entries, not distinct names: with A, A, B listed, A comes up two times in
    // three.
    int index = Engine::AudioSystem::Get().Variation().Range(0, static_cast<int>(m_Clips.size()));
    return Engine::AudioSystem::Get().Clips().Get(m_Clips[static_cast<size_t>(index)]);
}

std::unique_ptr<Engine::Asset> AudioClipSet::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "clips"});
    std::vector<std::string> clips;
    for (const nlohmann::json& clip : ctx.Array(body, "clips"))
    {
        std::string name = ctx.StringValue(clip);
        if (!name.empty())
        {
            clips.push_back(std::move(name));
        }
    }
    return std::make_unique<AudioClipSet>(std::move(clips));
}
