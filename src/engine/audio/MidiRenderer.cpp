/*
 * Renders a MIDI file to a WAV through FluidSynth and keeps the result in a cache folder. Cached
 * names the file by a hash of its inputs, returns it when it exists, and otherwise has Render
 * write it. Render plays the whole piece plus a tail into two float buffers, folds the tail into
 * the start for a loop, scales to a fixed peak and writes interleaved stereo. Callers supply the
 * length in seconds and the soundfont; failures come back as an empty path or false, with the
 * reason in problem.
 */
#include "engine/audio/MidiRenderer.h"

#include "engine/audio/SoundFileWriter.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fluidsynth.h>
#include <fstream>
#include <iterator>
#include <vector>

namespace Engine
{
namespace
{
// Bumped whenever the way music is rendered changes, so old renders are redone.
constexpr uint64_t RenderVersion = 1;

// FNV-1a, one byte at a time. It takes the hash so far, so calls can be chained over several
// pieces of data; overflow wraps, as unsigned arithmetic does.
uint64_t Fnv(uint64_t hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// The static makes this run once per process: warnings and chatter are dropped, while errors and
// panics go to the log.
void QuietFluidSynth()
{
    static const bool quiet = [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        for (int level : {FLUID_PANIC, FLUID_ERR})
        {
            fluid_set_log_function(
                level, [](int, const char* message, void*) { Log::Warning(std::string("FluidSynth: ") + message); },
                nullptr);
        }
        return true;
    }();
    (void)quiet;
}

// Owns FluidSynth's objects for one render.
struct Synth
{
    fluid_settings_t* Settings = new_fluid_settings();
    fluid_synth_t* Synthesizer = nullptr;
    fluid_player_t* Player = nullptr;
    ~Synth()
    {
        // Player, synth, settings: the reverse of creation, since each uses the one made before
        // it. The null checks cover a render that gave up halfway.
        if (Player)
            delete_fluid_player(Player);
        if (Synthesizer)
            delete_fluid_synth(Synthesizer);
        delete_fluid_settings(Settings);
    }
};
} // namespace

std::filesystem::path MidiRenderer::FindSoundFont()
{
    std::error_code error;
    // When the variable is set, it decides alone: a path that is no file gives an empty result,
    // with no fall back to the system fonts. An empty value counts as unset.
    if (const char* named = std::getenv("MS_SOUNDFONT"); named && *named)
    {
        return std::filesystem::is_regular_file(named, error) ? std::filesystem::path(named) : std::filesystem::path();
    }
    for (const char* candidate : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
    {
        if (std::filesystem::is_regular_file(candidate, error))
        {
            return candidate;
        }
    }
    return {};
}

std::filesystem::path MidiRenderer::CacheFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
    {
        return std::filesystem::path(cache) / "molten-summit" / "music";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".cache" / "molten-summit" / "music";
}

// A loop keeps exactly its own length, as its tail is folded in; a piece played once keeps the
// tail after its end.
long long MidiRenderer::RenderedFrames(double seconds, bool loop)
{
    return std::llround((loop ? seconds : seconds + TailSeconds) * SampleRate);
}

std::filesystem::path MidiRenderer::Cached(const std::filesystem::path& midi, double seconds, bool loop,
                                           const std::filesystem::path& soundFont, std::string& problem)
{
    std::ifstream in(midi, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    uint64_t hash = 14695981039346656037ull;
    // An edited MIDI file gets a new name, so its old render is passed over, not overwritten.
    hash = Fnv(hash, bytes.data(), bytes.size());
    const std::string font = soundFont.string();
    hash = Fnv(hash, font.data(), font.size());
    std::error_code error;
    // The font counts by its path and size; its contents are not read here.
    const auto fontSize = static_cast<uint64_t>(std::filesystem::file_size(soundFont, error));
    const uint64_t facts[] = {fontSize, RenderVersion, loop ? 1u : 0u};
    hash = Fnv(hash, facts, sizeof facts);
    char name[32];
    std::snprintf(name, sizeof name, "-%016llx.wav", static_cast<unsigned long long>(hash));
    const std::filesystem::path wav = CacheFolder() / (midi.stem().string() + name);
    if (std::filesystem::is_regular_file(wav, error))
    {
        return wav;
    }
    std::filesystem::create_directories(wav.parent_path(), error);
    // Written aside and moved in place, so a run stopped mid-render leaves no half file behind.
    const std::filesystem::path partial = wav.string() + ".part";
    if (!Render(midi, seconds, loop, soundFont, partial, problem))
    {
        std::filesystem::remove(partial, error);
        return {};
    }
    std::filesystem::rename(partial, wav, error);
    if (error)
    {
        problem = "cannot write " + wav.string() + " (" + error.message() + ")";
        return {};
    }
    return wav;
}

bool MidiRenderer::Render(const std::filesystem::path& midi, double seconds, bool loop,
                          const std::filesystem::path& soundFont, const std::filesystem::path& wav, std::string& problem)
{
    // A body of zero frames would also make the folding below divide by zero.
    if (std::llround(seconds * SampleRate) <= 0)
    {
        problem = midi.string() + " lasts no time";
        return false;
    }
    QuietFluidSynth();
    Synth synth;
    // Settings have to be in place before new_fluid_synth, which reads them on creation.
    fluid_settings_setnum(synth.Settings, "synth.sample-rate", SampleRate);
    // Timed by the samples rendered, not the wall clock: a render runs as fast as it can.
    fluid_settings_setstr(synth.Settings, "player.timing-source", "sample");
    fluid_settings_setint(synth.Settings, "synth.lock-memory", 0);
    synth.Synthesizer = new_fluid_synth(synth.Settings);
    if (!synth.Synthesizer || fluid_synth_sfload(synth.Synthesizer, soundFont.c_str(), 1) == FLUID_FAILED)
    {
        problem = "FluidSynth cannot load the soundfont " + soundFont.string();
        return false;
    }
    synth.Player = new_fluid_player(synth.Synthesizer);
    if (!synth.Player || fluid_player_add(synth.Player, midi.c_str()) != FLUID_OK ||
        fluid_player_play(synth.Player) != FLUID_OK)
    {
        problem = "FluidSynth cannot play " + midi.string();
        return false;
    }
    const long long body = std::llround(seconds * SampleRate);
    const long long tail = std::llround(TailSeconds * SampleRate);
    const long long total = body + tail;
    std::vector<float> left(static_cast<size_t>(total));
    std::vector<float> right(static_cast<size_t>(total));
    constexpr int Block = 512;
    for (long long at = 0; at < total; at += Block)
    {
        // The last block is cut short so that it ends with the buffers.
        const int frames = static_cast<int>(std::min<long long>(Block, total - at));
        if (at >= body)
        {
            // Past the end nothing new starts: what rings now is the tail.
            fluid_player_stop(synth.Player);
        }
        fluid_synth_write_float(synth.Synthesizer, frames, left.data() + at, 0, 1, right.data() + at, 0, 1);
    }
    const long long kept = RenderedFrames(seconds, loop);
    if (loop)
    {
        // The ring-out after the loop's end sounds over its start, as it would when the loop goes round.
        for (long long i = 0; i < tail; ++i)
        {
            // The modulo lets a tail longer than the loop go round more than once: with a body of
            // 100 frames, tail frame 230 lands on frame 30.
            left[static_cast<size_t>(i % body)] += left[static_cast<size_t>(body + i)];
            right[static_cast<size_t>(i % body)] += right[static_cast<size_t>(body + i)];
        }
    }
    // Measured after folding, which can raise the level, and over the kept frames alone.
    float loudest = 0.0f;
    for (long long i = 0; i < kept; ++i)
    {
        loudest = std::max({loudest, std::abs(left[static_cast<size_t>(i)]), std::abs(right[static_cast<size_t>(i)])});
    }
    // One gain for both channels keeps the stereo balance; silence keeps a gain of 1 rather than
    // dividing by zero.
    const float gain = loudest > 0.0f ? Peak / loudest : 1.0f;
    std::vector<float> interleaved(static_cast<size_t>(kept) * 2);
    for (long long i = 0; i < kept; ++i)
    {
        interleaved[static_cast<size_t>(i) * 2] = left[static_cast<size_t>(i)] * gain;
        interleaved[static_cast<size_t>(i) * 2 + 1] = right[static_cast<size_t>(i)] * gain;
    }
    SoundFileWriter writer;
    if (!writer.Open(wav, SampleRate, 2, problem))
    {
        problem = "cannot write " + wav.string() + " (" + problem + ")";
        return false;
    }
    writer.Write(interleaved);
    return true;
}

} // namespace Engine
