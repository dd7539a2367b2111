#pragma once
// Our music is MIDI: FluidSynth plays each file once through a General MIDI soundfont into a WAV
// in the user's cache folder, which the game then streams. A looping theme is rendered to exactly its
// length, with the notes still ringing after its end folded back onto its start, so the loop joins
// without a gap or a cut-off tail; a stinger keeps its ring-out. A render is redone only when the
// MIDI file or the soundfont changes.

#include <filesystem>
#include <string>

namespace Engine
{

class MidiRenderer
{
public:
    static constexpr int SampleRate = 44100;
    // What is rendered after a file's end: a loop's ring-out folded onto its start, a stinger's kept.
    static constexpr double TailSeconds = 2.5;
    // The rendered music's loudest sample.
    static constexpr float Peak = 0.8f;

    // The soundfont named by MS_SOUNDFONT, else Debian's General MIDI one; empty when there is none.
    static std::filesystem::path FindSoundFont();
    // $XDG_CACHE_HOME/molten-summit/music (~/.cache/... without it).
    static std::filesystem::path CacheFolder();
    // The frames a render of a file seconds long has.
    static long long RenderedFrames(double seconds, bool loop);

    // The cached render of midi, rendering it first when there is none or it is stale; empty
    // (and why, in problem) when FluidSynth fails.
    static std::filesystem::path Cached(const std::filesystem::path& midi, double seconds, bool loop,
                                        const std::filesystem::path& soundFont, std::string& problem);
    // Renders midi into wav now.
    static bool Render(const std::filesystem::path& midi, double seconds, bool loop,
                       const std::filesystem::path& soundFont, const std::filesystem::path& wav, std::string& problem);
};

} // namespace Engine
