/*
 * Checks a MIDI file and measures its length without playing it. Inspect reads the file into
 * memory, checks the header, then walks the chunks, giving ReadTrack a Reader confined to each
 * track. The tracks share one map of tempo changes by tick, and the latest End-of-Track sets the
 * last tick. Ticks become seconds after all tracks are read, since a tempo change in one track
 * applies to the others too. The first problem found stops the walk with its text in problem, and
 * info is filled in on success alone.
 */
#include "engine/audio/MidiFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace Engine
{
namespace
{
// Reads big-endian numbers and variable-length quantities, failing past the end.
class Reader
{
public:
    // Keeps a reference to bytes, so the vector must outlive the reader. Reads are checked against
    // end alone, so end must not exceed the vector's size.
    Reader(const std::vector<uint8_t>& bytes, size_t at, size_t end) : m_Bytes(bytes), m_At(at), m_End(end) {}

    bool AtEnd() const { return m_At >= m_End; }
    size_t Position() const { return m_At; }
    bool Byte(uint32_t& value)
    {
        if (m_At >= m_End)
            return false;
        value = m_Bytes[m_At++];
        return true;
    }
    bool Number(int bytes, uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < bytes; ++i)
        {
            uint32_t b = 0;
            if (!Byte(b))
                return false;
            value = (value << 8) | b;
        }
        return true;
    }
    // Seven bits per byte, the high bit meaning that more follow: 0x81 0x48 gives 1 * 128 + 72 =
    // 200. A fourth byte that still asks for more is a failure.
    bool Variable(uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i)
        {
            uint32_t b = 0;
            if (!Byte(b))
                return false;
            value = (value << 7) | (b & 0x7f);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
    bool Skip(uint32_t count)
    {
        if (count > m_End - m_At)
            return false;
        m_At += count;
        return true;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_At;
    size_t m_End;
};

// Walks one track's events: its tempo changes into tempos, its length in ticks into end.
bool ReadTrack(Reader track, std::map<uint64_t, uint32_t>& tempos, uint64_t& end, std::string& problem)
{
    uint64_t tick = 0;
    uint32_t running = 0;
    while (!track.AtEnd())
    {
        uint32_t delta = 0;
        uint32_t status = 0;
        if (!track.Variable(delta) || !track.Byte(status))
        {
            break;
        }
        tick += delta;
        if (status == 0xff)
        {
            uint32_t type = 0;
            uint32_t length = 0;
            if (!track.Byte(type) || !track.Variable(length))
                break;
            // The one successful way out; bytes after it in the chunk are ignored.
            if (type == 0x2f)
            {
                end = tick;
                return true;
            }
            if (type == 0x51 && length == 3)
            {
                uint32_t tempo = 0;
                if (!track.Number(3, tempo))
                    break;
                // Microseconds per quarter note. A later event at the same tick replaces an
                // earlier one, and zero is raised to 1.
                tempos[tick] = std::max<uint32_t>(tempo, 1);
                continue;
            }
            if (!track.Skip(length))
                break;
            continue;
        }
        if (status == 0xf0 || status == 0xf7)
        {
            uint32_t length = 0;
            if (!track.Variable(length) || !track.Skip(length))
                break;
            continue;
        }
        uint32_t data = 0;
        if (status < 0x80)
        {
            // Running status: this byte was the first data byte of the last channel message.
            if (!running)
            {
                problem = "a track event has no status";
                return false;
            }
            // One data byte is already consumed, so one fewer is skipped below: after a 0x90
            // message, a lone 0x3c leaves one byte to pass over.
            data = 1;
            status = running;
        }
        running = status;
        const uint32_t kind = status & 0xf0;
        const uint32_t bytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
        if (!track.Skip(bytes - data))
            break;
    }
    problem = "truncated (a track ends without its End-of-Track)";
    return false;
}
} // namespace

bool MidiFile::Inspect(const std::filesystem::path& path, Info& info, std::string& problem)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        problem = "missing";
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Reader file(bytes, 0, bytes.size());
    uint32_t magic = 0;
    uint32_t headerLength = 0;
    uint32_t format = 0;
    uint32_t tracks = 0;
    uint32_t division = 0;
    if (!file.Number(4, magic) || magic != 0x4d546864 /* MThd */ || !file.Number(4, headerLength) || headerLength < 6 ||
        !file.Number(2, format) || !file.Number(2, tracks) || !file.Number(2, division) || !file.Skip(headerLength - 6))
    {
        problem = "is not a Standard MIDI File";
        return false;
    }
    if (format > 1)
    {
        problem = "is a format " + std::to_string(format) + " MIDI file (format 0 or 1 only)";
        return false;
    }
    if ((division & 0x8000) || division == 0)
    {
        problem = "counts time in SMPTE frames (ticks per quarter note only)";
        return false;
    }
    // A file that sets no tempo runs at 500000 microseconds per quarter, 120 beats a minute. The
    // entry at tick 0 also lets the sum below start from the beginning.
    std::map<uint64_t, uint32_t> tempos{{0, 500000}};
    uint64_t lastTick = 0;
    for (uint32_t t = 0; t < tracks; ++t)
    {
        uint32_t chunk = 0;
        uint32_t length = 0;
        if (!file.Number(4, chunk) || !file.Number(4, length) || length > bytes.size() - file.Position())
        {
            problem = "truncated (track " + std::to_string(t + 1) + " of " + std::to_string(tracks) + " is cut off)";
            return false;
        }
        if (chunk == 0x4d54726b /* MTrk */)
        {
            uint64_t end = 0;
            if (!ReadTrack(Reader(bytes, file.Position(), file.Position() + length), tempos, end, problem))
            {
                problem = "track " + std::to_string(t + 1) + ": " + problem;
                return false;
            }
            lastTick = std::max(lastTick, end);
        }
        // ReadTrack moved its own copy of the reader, so the whole chunk is still ahead of this
        // one.
        file.Skip(length);
    }
    if (tracks == 0)
    {
        problem = "has no tracks";
        return false;
    }
    // Seconds to the last tick, tempo stretch by tempo stretch.
    double seconds = 0.0;
    // With 480 ticks per quarter, 500000 from tick 0, 250000 from tick 960 and the end at 1920,
    // the stretches last 1.0 s and 0.5 s, 1.5 s in all. Tempo changes at or after the last tick do
    // not count.
    for (auto at = tempos.begin(); at != tempos.end() && at->first < lastTick; ++at)
    {
        const auto next = std::next(at);
        const uint64_t until = next == tempos.end() ? lastTick : std::min(next->first, lastTick);
        seconds += static_cast<double>(until - at->first) * at->second / 1.0e6 / division;
    }
    info = {static_cast<int>(tracks), seconds};
    return true;
}

} // namespace Engine
