/*
 * Converts float blocks to 16-bit WAV through one libsndfile handle at a time. Open must succeed
 * before Write has an effect, and Close, which the destructor also calls, completes the file. The
 * frame count survives Close and restarts at the next successful Open.
 */
#include "engine/audio/SoundFileWriter.h"

#include <sndfile.h>

namespace Engine
{

SoundFileWriter::~SoundFileWriter()
{
    Close();
}

bool SoundFileWriter::Open(const std::filesystem::path& path, int sampleRate, int channels, std::string& problem)
{
    Close();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        problem = sf_strerror(nullptr);
        return false;
    }
    // Without clipping, a too-loud float wraps round to the other sign: a crack instead of a clip.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    m_File = file;
    m_Channels = channels;
    m_Frames = 0;
    return true;
}

void SoundFileWriter::Write(std::span<const float> samples)
{
    if (!m_File)
    {
        return;
    }
    // Whole frames only: 5 floats in stereo make 2 frames, and the fifth is dropped.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(m_Channels));
    m_Frames += sf_writef_float(static_cast<SNDFILE*>(m_File), samples.data(), frames);
}

void SoundFileWriter::Close()
{
    if (m_File)
    {
        sf_close(static_cast<SNDFILE*>(m_File));
        m_File = nullptr;
    }
}

} // namespace Engine
