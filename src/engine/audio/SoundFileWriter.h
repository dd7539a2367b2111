#pragma once
// Writes a run's mixed sound to a 16-bit stereo WAV file through libsndfile, block by block as the
// mixer makes it.

#include <filesystem>
#include <span>
#include <string>

namespace Engine
{

class SoundFileWriter
{
public:
    SoundFileWriter() = default;
    ~SoundFileWriter();
    SoundFileWriter(const SoundFileWriter&) = delete;
    SoundFileWriter& operator=(const SoundFileWriter&) = delete;

    // false (and why, in problem) when the file cannot be made.
    bool Open(const std::filesystem::path& path, int sampleRate, int channels, std::string& problem);
    bool IsOpen() const { return m_File != nullptr; }
    // Interleaved float samples in [-1, 1]; louder ones are clipped.
    void Write(std::span<const float> samples);
    void Close();
    long long FramesWritten() const { return m_Frames; }

private:
    void* m_File = nullptr; // SNDFILE*, kept out of the header
    int m_Channels = 2;
    long long m_Frames = 0;
};

} // namespace Engine
