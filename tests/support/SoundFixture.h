#pragma once
// Small sound files made in code for the audio tests: WAVs of known samples and Standard MIDI Files
// of a few beats.

#include "engine/audio/SoundFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace SoundFixture
{

// frames mono samples counting up by 7 (wrapping), so any sample tells its place.
inline std::vector<int16_t> Ramp(int frames)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
    {
        samples[static_cast<size_t>(i)] = static_cast<int16_t>((i * 7) % 30000 - 15000);
    }
    return samples;
}

inline void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate, int channels = 1)
{
    std::filesystem::create_directories(path.parent_path());
    std::vector<float> floats(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        floats[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    Engine::SoundFileWriter writer;
    std::string problem;
    if (!writer.Open(path, rate, channels, problem))
    {
        throw std::runtime_error(problem);
    }
    writer.Write(floats);
}

inline std::vector<char> WavBytes(const std::filesystem::path& folder, const std::vector<int16_t>& samples, int rate)
{
    const std::filesystem::path path = folder / "bytes.wav";
    WriteWav(path, samples, rate);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A format-0 file at 480 ticks a beat and tempo microseconds a beat: one note a beat, beats long.
inline std::vector<uint8_t> MidiBytes(int beats, uint32_t tempo = 500000)
{
    std::vector<uint8_t> track{0x00, 0xff, 0x51, 0x03, static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8),
                               static_cast<uint8_t>(tempo), 0x00, 0xc0, 0x00};
    for (int beat = 0; beat < beats; ++beat)
    {
        // Note on at the beat, off 240 ticks later (running status), silence to the next beat.
        const uint8_t note = static_cast<uint8_t>(60 + beat % 12);
        const uint8_t on[] = {0x00, 0x90, note, 0x64, 0x81, 0x70, note, 0x00, 0x81, 0x70};
        track.insert(track.end(), std::begin(on), std::end(on));
        // The last wait (240 ticks) goes before the End-of-Track: pad with a no-op controller.
        const uint8_t pad[] = {0xb0, 0x40, 0x00};
        track.insert(track.end(), std::begin(pad), std::end(pad));
    }
    const uint8_t end[] = {0x00, 0xff, 0x2f, 0x00};
    track.insert(track.end(), std::begin(end), std::end(end));
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0, 'M', 'T', 'r', 'k'};
    const uint32_t length = static_cast<uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        file.push_back(static_cast<uint8_t>(length >> shift));
    }
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace SoundFixture
