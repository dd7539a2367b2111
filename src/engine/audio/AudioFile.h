#pragma once
// A sound file of the content folder (a WAV, FLAC or Ogg effect, or a MIDI theme), registered by path
// like the JSON assets ("audio/Footstep1", "audio/music/MusicMenu"). Loading reads its header only:
// a missing, truncated or undecodable file fails the content load, naming it, and nothing is decoded.

#include "engine/audio/MidiFile.h"
#include "engine/audio/SoundFile.h"
#include "engine/resources/Asset.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine
{

class Resources;

class AudioFile : public Asset
{
public:
    enum class Kind
    {
        Sampled, // decoded by libsndfile
        Midi,    // synthesised by FluidSynth
    };

    // Lets the registry load .wav, .flac, .ogg and .mid files.
    static void RegisterContentKinds(Resources& resources);
    // nullptr, and what is wrong in problem, for a file the game cannot play.
    static std::unique_ptr<AudioFile> Load(const std::filesystem::path& file, std::string& problem);

    AudioFile(std::filesystem::path file, SoundFile::Info info)
        : m_File(std::move(file)), m_Kind(Kind::Sampled), m_Sampled(info)
    {
    }
    AudioFile(std::filesystem::path file, MidiFile::Info info)
        : m_File(std::move(file)), m_Kind(Kind::Midi), m_Midi(info)
    {
    }

    const std::filesystem::path& File() const { return m_File; }
    Kind GetKind() const { return m_Kind; }
    const SoundFile::Info& Sampled() const { return m_Sampled; }
    const MidiFile::Info& Midi() const { return m_Midi; }

private:
    std::filesystem::path m_File;
    Kind m_Kind;
    SoundFile::Info m_Sampled;
    MidiFile::Info m_Midi;
};

} // namespace Engine
