#pragma once
// Sound files read through libsndfile (WAV, FLAC, Ogg Vorbis): a look at the header that refuses a
// file which is missing, undecodable, truncated or empty, the whole file decoded to 16-bit samples,
// and a stream over it for long sounds.

#include "engine/audio/AudioStream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class SoundFile
{
public:
    struct Info
    {
        int Channels = 0;
        int SampleRate = 0;
        long long Frames = 0;
    };

    // Reads the header only; false, and what is wrong in problem, for a file the game cannot play.
    static bool Inspect(const std::filesystem::path& path, Info& info, std::string& problem);
    // Every sample, interleaved; false (and why) when the file cannot be read.
    static bool Decode(const std::filesystem::path& path, std::vector<int16_t>& samples, std::string& problem);
    // A stream from the file's first frame; nullptr (and why) when it cannot be opened.
    static std::unique_ptr<AudioStream> OpenStream(const std::filesystem::path& path, std::string& problem);
};

} // namespace Engine
