/*
 * Turns a sound's name into a clip whose samples are computed on first read. FindRecipe matches
 * the name to a length, a channel count, a peak level and a generator; ClipSynth::Make derives the
 * frame count from the length and returns a deferred clip. On reading, the generator fills a
 * zeroed buffer, Normalize scales it to the recipe's peak and the result becomes 16-bit PCM. The
 * generators keep no state between calls, and their noise starts from fixed seeds. The length is
 * fixed before the samples exist, so a generator's buffer must come from the same number of
 * seconds.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{
namespace
{
constexpr float TwoPi = 2.0f * Math::Pi;
constexpr float Rate = static_cast<float>(ClipSynth::SampleRate);

// A tiny seeded noise source, so every clip is the same on every run.
class Noise
{
public:
    // A xorshift state of zero would stay zero for good, so a zero seed becomes 1.
    explicit Noise(uint32_t seed) : m_State(seed ? seed : 1u) {}
    // One xorshift step. The state runs from 1 to 2^32 - 1, so dividing by 2^31 and subtracting 1
    // spreads it over -1 to 1.
    float Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_State;
};

// Loudness at t seconds: a straight rise from 0 to 1 over attack, then an exponential fall to
// about 0.37 of its level every decay seconds. With attack 0.01 and decay 0.35, it is 1 at 0.01 s
// and 0.37 at 0.36 s.
float Decay(float t, float attack, float decay)
{
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Note 69 is 440 Hz and 12 notes double the frequency, so note 57 gives 220 Hz.
float Frequency(int midi)
{
    return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
}

// Phase counts cycles, not radians, and its whole part is dropped. The wave starts at its top
// (phase 0 gives 1, 0.5 gives -1), so a note needs a short attack to begin without a click.
float Triangle(float phase)
{
    const float p = phase - std::floor(phase);
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

// A softened square: the first odd harmonics only.
float Chip(float phase)
{
    const float x = TwoPi * phase;
    return std::sin(x) + std::sin(3.0f * x) / 3.0f + std::sin(5.0f * x) / 5.0f;
}

// The frame count is cut to a whole number before the channels multiply it, so stereo holds
// complete pairs: 0.5 s gives 11025 frames, or 22050 floats for two channels. Melody and AddNote
// add into the buffer and rely on the zeros.
std::vector<float> Buffer(float seconds, int channels = 1)
{
    return std::vector<float>(static_cast<size_t>(seconds * Rate) * static_cast<size_t>(channels), 0.0f);
}

// Scales the loudest sample to peak, so generators can mix layers at any level: a loudest value of
// 1.6 with peak 0.8 halves every sample. A silent buffer is left alone, which avoids dividing by
// zero.
void Normalize(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f)
    {
        for (float& s : samples)
            s *= peak / loudest;
    }
}

// How a clip is made: its length is known before anything is computed, its samples only when read.
struct Recipe
{
    float Seconds = 0.0f;
    int Channels = 1;
    float Peak = 0.7f;
    std::function<std::vector<float>(float seconds)> Make;
};

// A scuff of low-passed noise over a short thump; the variation shifts tone and length.
std::vector<float> Step(int variation, float length, float thumpHz, float decay)
{
    std::vector<float> out = Buffer(length);
    Noise noise(0x51e0u + static_cast<uint32_t>(variation) * 7919u);
    // Share of the way the filter moves to each new noise value; a larger one sounds brighter.
    // Variations 1 to 4 give 0.24, 0.30, 0.36 and 0.18, and Land's 9 gives 0.24.
    const float smoothing = 0.18f + 0.06f * static_cast<float>(variation % 4);
    float low = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        low += smoothing * (noise.Next() - low);
        // The factor inside the sine lets the pitch sag as the sound goes on: a 60 Hz thump is
        // down to 36 Hz after 0.25 s.
        const float thump = std::sin(TwoPi * thumpHz * t * (1.0f - 0.8f * t));
        out[i] = low * Decay(t, 0.003f, decay) + 0.6f * thump * Decay(t, 0.002f, decay * 1.2f);
    }
    return out;
}

std::vector<float> Push(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(0xbeef);
    float low = 0.0f;
    float lower = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        low += 0.35f * (noise.Next() - low);
        lower += 0.05f * (low - lower);
        const float swell = std::pow(std::sin(3.14159f * t / seconds), 2.0f);
        out[i] = (low - lower) * swell + 0.3f * std::sin(TwoPi * 150.0f * t) * Decay(t, 0.005f, 0.04f);
    }
    return out;
}

std::vector<float> Hit(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(0x4177);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        // The pitch changes from sample to sample (220 Hz down to 70 Hz over 0.15 s), so phase is
        // summed step by step. Multiplying the changing pitch by t would bend the wave further
        // than asked.
        phase += (220.0f - 150.0f * std::min(t / 0.15f, 1.0f)) / Rate;
        out[i] = std::sin(TwoPi * phase) * Decay(t, 0.002f, 0.06f) + 0.5f * noise.Next() * Decay(t, 0.001f, 0.015f);
    }
    return out;
}

std::vector<float> Death(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        // The pitch falls by a constant ratio per second, which the ear hears as an even slide:
        // halfway from 520 to 110 Hz it is near 239 Hz. The last factor is a vibrato of 3 percent.
        const float pitch =
            520.0f * std::pow(110.0f / 520.0f, t / seconds) * (1.0f + 0.03f * std::sin(TwoPi * 7.0f * t));
        phase += pitch / Rate;
        out[i] = Chip(phase) * Decay(t, 0.01f, 0.35f);
    }
    return out;
}

// Used both for the recipe's length and for the buffer in Melody, so the two agree. Four notes of
// 0.12 s and a ring of 0.5 s make 0.98 s.
float MelodyLength(const std::vector<int>& notes, float step, float ring)
{
    return step * static_cast<float>(notes.size()) + ring;
}

// Notes one after another, each held for its step, the last one ringing out.
std::vector<float> Melody(const std::vector<int>& notes, float step, float ring, bool chip)
{
    std::vector<float> out = Buffer(MelodyLength(notes, step, ring));
    int index = 0;
    for (int note : notes)
    {
        const float start = step * static_cast<float>(index);
        const bool last = index == static_cast<int>(notes.size()) - 1;
        const float hold = last ? ring : step * 1.5f;
        const float hz = Frequency(note);
        for (size_t i = static_cast<size_t>(start * Rate); i < out.size(); ++i)
        {
            const float t = static_cast<float>(i) / Rate - start;
            // By now the note has faded to a few percent of its level. For the last note this
            // limit, ring plus one step, falls at the end of the buffer.
            if (t > hold + step)
                break;
            const float phase = hz * t;
            const float tone = chip ? Chip(phase) * 0.6f : Triangle(phase);
            out[i] += tone * Decay(t, 0.005f, hold * 0.45f);
        }
        ++index;
    }
    return out;
}

std::vector<float> Click(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(0xc11c);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        out[i] = (std::sin(TwoPi * 2000.0f * t) + 0.3f * noise.Next()) * Decay(t, 0.0005f, 0.005f);
    }
    return out;
}

// A glassy shimmer: bell-like partials climbing (cast) or a burst of noise and falling tinkles (hit).
std::vector<float> Shimmer(float seconds, bool rising)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(rising ? 0x1ce1u : 0x1ce2u);
    constexpr std::array<float, 4> Partials{1.0f, 2.76f, 5.4f, 8.93f};
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        const float u = t / seconds;
        const float base = rising ? 700.0f + 900.0f * u : 1800.0f - 900.0f * u;
        float tone = 0.0f;
        for (size_t k = 0; k < Partials.size(); ++k)
        {
            tone += std::sin(TwoPi * base * Partials[k] * t) / static_cast<float>(k + 1);
        }
        const float envelope = rising ? std::sin(Math::Pi * u) : Decay(t, 0.002f, seconds * 0.3f);
        // One draw gives the value and another its strength: about one sample in 29 passes 0.93
        // and sounds in full, the rest at a tenth, which makes the crackle.
        const float sparkle = noise.Next() * (noise.Next() > 0.93f ? 1.0f : 0.1f);
        out[i] = (0.6f * tone + 0.5f * sparkle) * envelope;
    }
    return out;
}

// Ice giving way: a few sharp cracks over a soft crumble of noise.
std::vector<float> Crumble(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(0x7a3u);
    float low = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        low += 0.25f * (noise.Next() - low);
        // The envelope restarts every 0.09 s while t is below 0.3 s, giving four cracks, at 0,
        // 0.09, 0.18 and 0.27 s.
        const float cracks = Decay(std::fmod(t, 0.09f), 0.0005f, 0.01f) * (t < 0.3f ? 1.0f : 0.0f);
        out[i] = low * Decay(t, 0.01f, seconds * 0.35f) + 0.6f * noise.Next() * cracks;
    }
    return out;
}

// A charge building up: a buzzing saw whose pitch and loudness climb.
std::vector<float> Charge(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        const float u = t / seconds;
        phase += (90.0f + 500.0f * u * u) / Rate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        // Loudness grows with u, while 1 - u^8 stays near 1 until late (0.996 halfway) and reaches
        // 0 at the end, so the clip does not stop on a click.
        out[i] = saw * u * (1.0f - std::pow(u, 8.0f)) * (0.7f + 0.3f * std::sin(TwoPi * 31.0f * t));
    }
    return out;
}

// A crack of white noise, then a long low rumble.
std::vector<float> Thunder(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(0x7b0du);
    float low = 0.0f;
    float lower = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        const float white = noise.Next();
        low += 0.08f * (white - low);
        lower += 0.02f * (low - lower);
        const float rumble = lower * 6.0f * Decay(t, 0.05f, seconds * 0.4f) * (0.8f + 0.2f * std::sin(TwoPi * 3.0f * t));
        out[i] = white * Decay(t, 0.001f, 0.05f) + rumble;
    }
    return out;
}

// A rod swished through the air: a band of noise swelling and falling, with a high whistle.
std::vector<float> Whoosh(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(0x5715u);
    float low = 0.0f;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        const float u = t / seconds;
        low += (0.1f + 0.4f * u) * (noise.Next() - low);
        phase += (1200.0f - 600.0f * u) / Rate;
        const float swell = std::pow(std::sin(Math::Pi * u), 2.0f);
        out[i] = (low + 0.15f * std::sin(TwoPi * phase)) * swell;
    }
    return out;
}

// A reel winding in: evenly spaced ratchet clicks.
std::vector<float> Reel(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    Noise noise(0x2ee1u);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        // Time since the last click. The sine and the envelope both run on it, so each click
        // starts its tone afresh; 0.5 s holds twelve of them.
        const float tick = std::fmod(t, 0.045f);
        out[i] = (std::sin(TwoPi * 3200.0f * tick) + 0.5f * noise.Next()) * Decay(tick, 0.0003f, 0.004f);
    }
    return out;
}

// A line let go: a plucked string whose pitch drops as it slackens.
std::vector<float> Twang(float seconds)
{
    std::vector<float> out = Buffer(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        phase += (330.0f * (1.0f - 0.4f * t / seconds)) / Rate;
        out[i] = (Triangle(phase) + 0.3f * std::sin(TwoPi * 2.0f * phase)) * Decay(t, 0.001f, seconds * 0.3f);
    }
    return out;
}

struct Tune
{
    std::string_view Name;
    float Tempo; // beats per minute, four beats a bar, one chord a bar
    std::array<int, 4> Roots; // MIDI notes
    std::array<bool, 4> Minor;
};

// A new row is enough for a new tune, as AllNames and FindRecipe both walk this table. Recipes
// keep references to its rows, so it must live as long as the program.
constexpr Tune Tunes[] = {
    {"MusicMenu", 100.0f, {60, 57, 53, 55}, {false, true, false, false}},
    {"MusicMap1", 128.0f, {57, 53, 60, 55}, {true, false, false, false}},
    {"MusicMap2", 120.0f, {62, 58, 53, 60}, {true, false, false, false}},
    {"MusicMap3", 136.0f, {64, 60, 55, 62}, {true, false, false, false}},
    {"MusicMap4", 140.0f, {66, 62, 57, 64}, {true, false, false, false}},
};

// Mixes one note into interleaved stereo, with start and length in seconds. Pan runs from -1
// (left) to 1 (right): level 0.3 at pan -0.6 gives 0.24 on the left and 0.06 on the right. A
// plucked note decays; any other holds its level until the release.
void AddNote(std::vector<float>& stereo, float start, float length, float hz, float level, float pan, bool pluck,
             bool triangle)
{
    const size_t first = static_cast<size_t>(start * Rate);
    const size_t count = static_cast<size_t>(length * Rate);
    const float left = level * (1.0f - pan) * 0.5f;
    const float right = level * (1.0f + pan) * 0.5f;
    // The test is on the right-hand sample's index, so a note running past the end is cut at a
    // whole pair.
    for (size_t i = 0; i < count && (first + i) * 2 + 1 < stereo.size(); ++i)
    {
        const float t = static_cast<float>(i) / Rate;
        // Every note fades out inside its own length, so the loop joins without a click.
        const float release = std::min(1.0f, (length - t) / 0.02f);
        const float envelope = (pluck ? Decay(t, 0.004f, length * 0.3f) : std::min(1.0f, t / 0.05f)) * release;
        const float tone = triangle ? Triangle(hz * t) : std::sin(TwoPi * hz * t);
        stereo[(first + i) * 2] += tone * envelope * left;
        stereo[(first + i) * 2 + 1] += tone * envelope * right;
    }
}

// Four bars of four beats: at 120 beats per minute a bar is 2 s and the tune 8 s. FindRecipe and
// Music share it so that length and buffer match.
float MusicLength(const Tune& tune)
{
    const float beat = 60.0f / tune.Tempo;
    const float bar = beat * 4.0f;
    return bar * 4.0f;
}

std::vector<float> Music(const Tune& tune)
{
    const float beat = 60.0f / tune.Tempo;
    const float bar = beat * 4.0f;
    std::vector<float> out = Buffer(MusicLength(tune), 2);
    for (int chord = 0; chord < 4; ++chord)
    {
        const int root = tune.Roots[chord];
        // Root, third and fifth: 57 with Minor set gives 57, 60 and 64.
        const std::array<int, 3> triad{root, root + (tune.Minor[chord] ? 3 : 4), root + 7};
        const float start = bar * static_cast<float>(chord);
        AddNote(out, start, bar, Frequency(root - 24), 0.55f, 0.0f, false, false);
        for (int note : triad)
        {
            AddNote(out, start, bar, Frequency(note), 0.12f, 0.0f, false, true);
        }
        // Eighth-note arpeggio up and down the triad, an octave up, swinging left and right.
        constexpr std::array<int, 8> pattern{0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i)
        {
            const int note = triad[pattern[i]] + 12;
            AddNote(out, start + beat * 0.5f * static_cast<float>(i), beat * 0.5f, Frequency(note), 0.3f,
                    i % 2 == 0 ? -0.6f : 0.6f, true, true);
        }
    }
    return out;
}

// Effects are listed by hand, so a new one has to be added here and in FindRecipe. The list is
// built once, at the first call, and its views point at string literals, which stay valid
// throughout.
const std::vector<std::string_view>& AllNames()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result{"Footstep1", "Footstep2", "Footstep3", "Footstep4", "Land", "Push",
                                             "Hit",       "Death",     "Win",       "Lose",      "Coin", "Click",
                                             // The spells: cast, hit and end of the freeze, the lightning and the rod.
                                             "FreezeCast", "FreezeHit", "Thaw", "LightningCast", "Thunder",
                                             "RodCast", "RodHook", "RodRelease"};
        for (const Tune& tune : Tunes)
        {
            result.push_back(tune.Name);
        }
        return result;
    }();
    return names;
}

// Fills recipe and returns true for a known name; for any other it returns false and leaves recipe
// as it was.
bool FindRecipe(std::string_view name, Recipe& recipe)
{
    auto effect = [&recipe](float seconds, float peak, std::function<std::vector<float>(float)> make) {
        recipe = {seconds, 1, peak, std::move(make)};
        return true;
    };
    // The inner lambda copies its values because it can run long after this function has returned.
    // It ignores the length passed in, as Melody computes the same one from the notes.
    auto melody = [&](std::vector<int> notes, float step, float ring, bool chip, float peak)
    {
        const float seconds = MelodyLength(notes, step, ring);
        return effect(seconds, peak,
                      [notes, step, ring, chip](float) { return Melody(notes, step, ring, chip); });
    };
    for (int variation = 1; variation <= 4; ++variation)
    {
        if (name == "Footstep" + std::to_string(variation))
        {
            const float thump = 80.0f + 15.0f * static_cast<float>(variation);
            const float decay = 0.022f + 0.004f * static_cast<float>(variation);
            return effect(0.12f, 0.7f, [variation, thump, decay](float seconds) {
                return Step(variation, seconds, thump, decay);
            });
        }
    }
    if (name == "Land")
        return effect(0.25f, 0.85f, [](float seconds) { return Step(9, seconds, 60.0f, 0.06f); });
    if (name == "Push")
        return effect(0.3f, 0.7f, Push);
    if (name == "Hit")
        return effect(0.22f, 0.85f, Hit);
    if (name == "Death")
        return effect(0.8f, 0.7f, Death);
    if (name == "Win")
        return melody({72, 76, 79, 84}, 0.12f, 0.5f, false, 0.7f);
    if (name == "Lose")
        return melody({67, 63, 60}, 0.22f, 0.6f, false, 0.7f);
    if (name == "Coin")
        return melody({83, 88}, 0.07f, 0.2f, true, 0.5f);
    if (name == "Click")
        return effect(0.03f, 0.5f, Click);
    if (name == "FreezeCast")
        return effect(0.6f, 0.6f, [](float seconds) { return Shimmer(seconds, true); });
    if (name == "FreezeHit")
        return effect(0.7f, 0.75f, [](float seconds) { return Shimmer(seconds, false); });
    if (name == "Thaw")
        return effect(0.6f, 0.6f, Crumble);
    if (name == "LightningCast")
        return effect(0.45f, 0.5f, Charge);
    if (name == "Thunder")
        return effect(1.4f, 0.9f, Thunder);
    if (name == "RodCast")
        return effect(0.45f, 0.6f, Whoosh);
    if (name == "RodHook")
        return effect(0.5f, 0.55f, Reel);
    if (name == "RodRelease")
        return effect(0.4f, 0.6f, Twang);
    for (const Tune& tune : Tunes)
    {
        if (name == tune.Name)
        {
            // The captured reference outlives this call, as the row sits in the constant table
            // above.
            recipe = {MusicLength(tune), 2, 0.6f, [&tune](float) { return Music(tune); }};
            return true;
        }
    }
    return false;
}
} // namespace

std::shared_ptr<const AudioClip> ClipSynth::Make(std::string_view name)
{
    Recipe recipe;
    if (!FindRecipe(name, recipe))
    {
        return nullptr;
    }
    // The same frame count the generator's buffer gets.
    const int frames = static_cast<int>(static_cast<size_t>(recipe.Seconds * Rate));
    // The recipe is copied into the lambda, since the local one is gone when the samples are first
    // read. Scaling comes before the conversion because raw mixes can go beyond -1 to 1.
    return AudioClip::Deferred(std::string(name), recipe.Channels, SampleRate, frames, [recipe] {
        std::vector<float> samples = recipe.Make(recipe.Seconds);
        Normalize(samples, recipe.Peak);
        return AudioClip::ToPcm16(samples);
    });
}

const std::vector<std::string_view>& ClipSynth::Names()
{
    return AllNames();
}

} // namespace Engine
