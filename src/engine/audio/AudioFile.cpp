/*
 * Checks a sound file by its extension and wraps what the inspection found in an AudioFile asset.
 * Registration hands the same Load to the resource registry for each extension.
 */
#include "engine/audio/AudioFile.h"

#include "engine/resources/Resources.h"

namespace Engine
{

void AudioFile::RegisterContentKinds(Resources& resources)
{
    for (const char* extension : {".wav", ".flac", ".ogg", ".mid"})
    {
        resources.RegisterFileKind(extension, [](const std::filesystem::path& file, std::string& problem) {
            return std::unique_ptr<Asset>(Load(file, problem));
        });
    }
}

std::unique_ptr<AudioFile> AudioFile::Load(const std::filesystem::path& file, std::string& problem)
{
    // The match is exact, so any other extension, even .MID, goes to the sampled-sound check.
    if (file.extension() == ".mid")
    {
        MidiFile::Info info;
        if (!MidiFile::Inspect(file, info, problem))
        {
            return nullptr;
        }
        return std::make_unique<AudioFile>(file, info);
    }
    SoundFile::Info info;
    if (!SoundFile::Inspect(file, info, problem))
    {
        return nullptr;
    }
    return std::make_unique<AudioFile>(file, info);
}

} // namespace Engine
