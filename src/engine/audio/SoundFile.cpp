/*
 * Reads sound files through libsndfile after one shared check. Inspect, Decode and OpenStream each
 * begin with OpenChecked, which either returns an open handle with the Info filled in, or closes
 * the file and leaves the reason in problem. Whoever gets the handle owns it: Inspect and Decode
 * close it themselves, while OpenStream passes it to a stream whose destructor does.
 */
#include "engine/audio/SoundFile.h"

#include <cstring>
#include <sndfile.h>

namespace Engine
{
namespace
{
class SoundFileStream : public AudioStream
{
public:
    SoundFileStream(SNDFILE* file, int channels) : m_File(file), m_Channels(channels) {}
    ~SoundFileStream() override { sf_close(m_File); }
    // A copy would close the same handle a second time.
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    int Channels() const override { return m_Channels; }
    int Read(int16_t* out, int frames) override
    {
        // Counts are in frames, not samples: a stereo read of 100 frames puts 200 samples into
        // out. A smaller count than asked for comes at the end of the file.
        return static_cast<int>(sf_readf_short(m_File, out, frames));
    }
    bool Rewind() override { return sf_seek(m_File, 0, SEEK_SET) == 0; }

private:
    SNDFILE* m_File;
    int m_Channels;
};

// Opens path and checks what the header promises against what the file holds.
SNDFILE* OpenChecked(const std::filesystem::path& path, SoundFile::Info& info, std::string& problem)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        problem = "missing";
        return nullptr;
    }
    SF_INFO header{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &header);
    if (!file)
    {
        problem = std::string("cannot be decoded (") + sf_strerror(nullptr) + ")";
        return nullptr;
    }
    // libsndfile plays what is there of a cut-off file; its log says where the header promised more.
    char log[2048] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    if (std::strstr(log, "should be"))
    {
        problem = "truncated (the file is shorter than its header says)";
    }
    else if (header.channels < 1 || header.channels > 2)
    {
        problem = "has " + std::to_string(header.channels) + " channels (mono or stereo only)";
    }
    else if (header.frames <= 0)
    {
        problem = "holds no sound";
    }
    // problem doubles as the verdict, so callers pass it in empty: text left over from before
    // would refuse a good file.
    if (!problem.empty())
    {
        sf_close(file);
        return nullptr;
    }
    info = {header.channels, header.samplerate, static_cast<long long>(header.frames)};
    return file;
}
} // namespace

bool SoundFile::Inspect(const std::filesystem::path& path, Info& info, std::string& problem)
{
    SNDFILE* file = OpenChecked(path, info, problem);
    if (file)
    {
        sf_close(file);
    }
    return file != nullptr;
}

bool SoundFile::Decode(const std::filesystem::path& path, std::vector<int16_t>& samples, std::string& problem)
{
    Info info;
    SNDFILE* file = OpenChecked(path, info, problem);
    if (!file)
    {
        return false;
    }
    // One slot per channel and frame: 1000 stereo frames make 2000 samples.
    samples.assign(static_cast<size_t>(info.Frames) * static_cast<size_t>(info.Channels), 0);
    const sf_count_t read = sf_readf_short(file, samples.data(), info.Frames);
    sf_close(file);
    // The header's frame count is only a promise. A decoder that stops earlier fails the whole
    // call, though samples keeps its full size.
    if (read != info.Frames)
    {
        problem = "truncated (read " + std::to_string(read) + " of " + std::to_string(info.Frames) + " frames)";
        return false;
    }
    return true;
}

std::unique_ptr<AudioStream> SoundFile::OpenStream(const std::filesystem::path& path, std::string& problem)
{
    Info info;
    SNDFILE* file = OpenChecked(path, info, problem);
    return file ? std::make_unique<SoundFileStream>(file, info.Channels) : nullptr;
}

} // namespace Engine
