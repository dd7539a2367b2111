#pragma once
// The game's list of sounds (content/audio/Sounds.json, type "SoundManifest"): for each name the game
// plays ("Footstep1", "MusicMenu"), its file under content/audio/ and how the mixer treats it: bus,
// priority, level, whether it loops, streams or ducks the music. A sound designer changes a sound by
// replacing its file, or its line here.

#include "engine/audio/AudioBus.h"
#include "engine/resources/Asset.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class AssetLoadContext;
class Resources;

class SoundManifest : public Asset
{
public:
    static constexpr const char* ResourcePath = "audio/Sounds";
    static constexpr const char* Folder = "audio/";

    struct Entry
    {
        std::string Name;
        std::string File; // relative to content/audio/, with its extension
        AudioBus Bus = AudioBus::Effects;
        int Priority = 5;
        float Volume = 1.0f;
        bool Loop = false;
        bool Stream = false;
        bool DucksMusic = false;

        // The file's resource path ("audio/music/MusicMenu").
        std::string ResourcePathOfFile() const;
    };

    explicit SoundManifest(std::vector<Entry> entries) : m_Entries(std::move(entries)) {}

    const std::vector<Entry>& Entries() const { return m_Entries; }
    const Entry* Find(std::string_view name) const;

    static void RegisterContentType(Resources& resources);
    static std::unique_ptr<Asset> Load(const nlohmann::json& body, AssetLoadContext& ctx);
    // "audio/Sounds: sounds[3].file: ..." for every entry whose file is not a loaded sound file.
    static void Check(const Resources& resources, std::vector<std::string>& problems);

private:
    std::vector<Entry> m_Entries;
};

} // namespace Engine
