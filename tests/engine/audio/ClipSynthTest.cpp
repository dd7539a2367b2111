// The synthesized clips: every name made, the same samples every time, audible but never clipped,
// and the sizes the game expects (short effects, loops of a few seconds); each knows its length at
// once and makes its samples only when they are read, which the null device never does.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Largest absolute sample, or 0 for a clip with none. It works in int, where -32768 becomes 32768
// instead of overflowing 16 bits. Reading Samples() makes the clip's samples.
int Peak(const AudioClip& clip)
{
    int peak = 0;
    for (int16_t s : clip.Samples())
    {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST(ClipSynthTest, EveryClipIsMadeTheSameWayEveryTime)
{
    struct Expect
    {
        const char* Name;
        float MinLength;
        float MaxLength;
        int Channels;
    };
    // A selection of names, with lengths in seconds. Effects are mono and music is stereo; the
    // wide ranges leave room to retune a sound without touching the test.
    const Expect table[] = {
        {"Footstep1", 0.05f, 0.3f, 1}, {"Footstep4", 0.05f, 0.3f, 1}, {"Land", 0.1f, 0.5f, 1},
        {"Push", 0.1f, 0.6f, 1},       {"Hit", 0.1f, 0.5f, 1},        {"Death", 0.3f, 1.5f, 1},
        {"Win", 0.5f, 2.0f, 1},        {"Lose", 0.5f, 2.0f, 1},       {"Coin", 0.1f, 0.6f, 1},
        {"Click", 0.01f, 0.1f, 1},     {"MusicMenu", 3.0f, 12.0f, 2}, {"MusicMap1", 3.0f, 12.0f, 2},
        {"MusicMap4", 3.0f, 12.0f, 2},
    };
    for (const Expect& e : table)
    {
        const auto first = ClipSynth::Make(e.Name);
        const auto second = ClipSynth::Make(e.Name);
        ASSERT_NE(first, nullptr) << e.Name;
        EXPECT_EQ(first->Name(), e.Name);
        // Two separate Make calls are compared sample by sample, so any unseeded randomness or
        // state carried from one call to the next would show here.
        EXPECT_EQ(first->Samples(), second->Samples()) << e.Name;
        EXPECT_EQ(first->Channels(), e.Channels) << e.Name;
        EXPECT_EQ(first->SampleRate(), ClipSynth::SampleRate);
        EXPECT_GE(first->Length(), e.MinLength) << e.Name;
        EXPECT_LE(first->Length(), e.MaxLength) << e.Name;
        EXPECT_GT(Peak(*first), 8000) << e.Name;
        // Strictly below full scale: a sample of 32767 fails, and so does -32768, whose peak is
        // 32768.
        EXPECT_LT(Peak(*first), 32767) << e.Name;
    }
    // An unknown name gives null rather than a silent clip, so callers must check the result.
    EXPECT_EQ(ClipSynth::Make("Kazoo"), nullptr);
}

TEST(ClipSynthTest, FootstepsVaryAndLoopsJoinQuietly)
{
    EXPECT_NE(ClipSynth::Make("Footstep1")->Samples(), ClipSynth::Make("Footstep2")->Samples());
    const auto music = ClipSynth::Make("MusicMap2");
    const auto& samples = music->Samples();
    // The last and first frames are near silence, so the loop has no click.
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_LT(std::abs(samples[i]), 2000);
        EXPECT_LT(std::abs(samples[samples.size() - 1 - i]), 2000);
    }
}

// Uses a library on its own, without a runtime or an audio system. Get makes a clip on demand and
// keeps it, while Contains stays false until the clip is there.
TEST(ClipSynthTest, TheLibraryMakesEachClipOnceAndPrefersRegisteredOnes)
{
    ClipLibrary library;
    EXPECT_FALSE(library.Contains("Win"));
    const auto win = library.Get("Win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(library.Get("Win"), win); // the same clip, not a new one
    // Registered after the synthesized "Win" is already kept, so it has to replace that one. The
    // rate of 8000 marks the registered clip; 800 samples at that rate are 0.1 s.
    library.Register(AudioClip::FromPcm16("Win", 1, 8000, std::vector<int16_t>(800, 100)));
    EXPECT_EQ(library.Get("Win")->SampleRate(), 8000);
    EXPECT_EQ(library.Get("Nothing"), nullptr);
    library.RegisterAllSynthesized();
    for (std::string_view name : ClipSynth::Names())
    {
        EXPECT_TRUE(library.Contains(name)) << name;
    }
}

TEST(ClipSynthTest, AClipKnowsItsLengthAtOnceAndMakesItsSamplesWhenFirstRead)
{
    for (std::string_view name : ClipSynth::Names())
    {
        const auto clip = ClipSynth::Make(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->IsMade()) << name;
        // Length and frame count are read before Samples(), while the clip is still unmade. They
        // are promises that the samples must then keep: frames times channels values, and the same
        // length afterwards.
        const float length = clip->Length();
        const int frames = clip->FrameCount();
        EXPECT_GT(frames, 0) << name;
        EXPECT_EQ(clip->Samples().size(), static_cast<size_t>(frames) * static_cast<size_t>(clip->Channels()))
            << name;
        EXPECT_TRUE(clip->IsMade()) << name;
        EXPECT_EQ(clip->Length(), length) << name;
    }
}

TEST(ClipSynthTest, TheNullDevicePlaysClipsWithoutMakingThem)
{
    Runtime runtime;
    // No test clips are registered here, so the library hands out synthesized ones, whose IsMade
    // state is what the test is about.
    AudioSystem& audio = AudioSystem::Create(AudioSystem::Backend::Null);
    ASSERT_NE(audio.Recorder(), nullptr);
    AudioSource& music = SceneObject::Create("music").AddComponent<AudioSource>();
    // The test holds the same clip objects that the source plays, so IsMade below tells whether
    // playing touched them.
    const auto menu = audio.Clips().Get("MusicMenu");
    const auto death = audio.Clips().Get("Death");
    music.SetClip(menu);
    music.SetLoop(true);
    music.Play();
    music.PlayOneShot(death);
    // Half a second of frames, so the voices are updated many times and not merely started. Timing
    // must come from the known length alone.
    for (int i = 0; i < 30; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(menu->IsMade());
    EXPECT_FALSE(death->IsMade());
}

} // namespace
