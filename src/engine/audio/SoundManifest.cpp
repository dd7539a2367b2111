/*
 * Turns the JSON list of sounds into entries and later checks that their files can be loaded.
 * RegisterContentType hands Load to the resource system; Load reads and validates each entry,
 * reporting faults to the context without stopping, so one pass covers the whole list. Check works
 * on the loaded manifest and asks Resources for each entry's file, so it belongs after both have
 * been loaded.
 */
#include "engine/audio/SoundManifest.h"

#include "engine/audio/AudioFile.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Engine
{

std::string SoundManifest::Entry::ResourcePathOfFile() const
{
    // Resources are named without an extension: "music/MusicMenu.ogg" becomes
    // "audio/music/MusicMenu". Two files that differ only in extension would share a path.
    return std::string(Folder) + std::filesystem::path(File).replace_extension().generic_string();
}

const SoundManifest::Entry* SoundManifest::Find(std::string_view name) const
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.Name == name)
        {
            return &entry;
        }
    }
    return nullptr;
}

void SoundManifest::RegisterContentType(Resources& resources)
{
    resources.RegisterType("SoundManifest", &SoundManifest::Load);
}

std::unique_ptr<Asset> SoundManifest::Load(const nlohmann::json& body, AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "sounds"});
    std::vector<Entry> entries;
    for (const nlohmann::json& sound : ctx.RequiredArray(body, "sounds"))
    {
        ctx.RejectUnknownFields(sound, {"name", "file", "bus", "priority", "volume", "loop", "stream", "ducksMusic",
                                        "loopBeats"});
        Entry entry;
        entry.Name = ctx.RequiredString(sound, "name");
        entry.File = ctx.RequiredString(sound, "file");
        const std::string bus = ctx.RequiredString(sound, "bus");
        // An unknown bus is an error, while an empty one adds none here; either way the entry
        // stays on Effects.
        if (std::optional<AudioBus> parsed = ParseAudioBus(bus))
        {
            entry.Bus = *parsed;
        }
        else if (!bus.empty())
        {
            ctx.Error(sound, "bus", "'" + Log::Excerpt(bus) + "' is not Music, Effects or Interface");
        }
        entry.Priority = ctx.Int(sound, "priority", entry.Priority, {0, 10});
        entry.Volume = ctx.Float(sound, "volume", entry.Volume, {0, 1});
        entry.Loop = ctx.Bool(sound, "loop", entry.Loop);
        // A looping sound streams unless told otherwise, so loop has to be read before this line.
        entry.Stream = ctx.Bool(sound, "stream", entry.Loop);
        entry.DucksMusic = ctx.Bool(sound, "ducksMusic", entry.DucksMusic);
        const std::filesystem::path file(entry.File);
        // Normalising first exposes a climb hidden in mid-path: "music/../../x.wav" becomes
        // "../x.wav" and is refused.
        if (!entry.File.empty() && (file.is_absolute() || file.lexically_normal().generic_string().starts_with("..")))
        {
            ctx.Error(sound, "file", "must name a file inside content/audio/");
        }
        for (const Entry& earlier : entries)
        {
            if (!entry.Name.empty() && earlier.Name == entry.Name)
            {
                ctx.Error(sound, "name", "'" + Log::Excerpt(entry.Name) + "' is listed twice");
            }
        }
        entries.push_back(std::move(entry));
    }
    return std::make_unique<SoundManifest>(std::move(entries));
}

void SoundManifest::Check(const Resources& resources, std::vector<std::string>& problems)
{
    const auto* manifest = resources.Load<SoundManifest>(ResourcePath);
    if (!manifest)
    {
        return;
    }
    // Load adds an entry for each array element, faulty or not, so i is also the element's index
    // in the JSON.
    for (size_t i = 0; i < manifest->Entries().size(); ++i)
    {
        const Entry& entry = manifest->Entries()[i];
        if (!resources.Load<AudioFile>(entry.ResourcePathOfFile()))
        {
            problems.push_back(manifest->Path() + ": sounds[" + std::to_string(i) + "].file: no sound file '" +
                               Log::Excerpt(entry.File) + "' (content/audio/" + Log::Excerpt(entry.File) + ")");
        }
    }
}

} // namespace Engine
