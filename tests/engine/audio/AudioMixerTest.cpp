// The mixer on the null backend recording in software: bus volumes, the music ducked under a stinger,
// the voice limit keeping the more important sound, distance attenuation, streams looping without a
// gap, and a device-less run that never decodes nor synthesises a sound.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MidiRenderer.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"
#include "support/SoundFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// A clip of one constant level, so what the mixer outputs is the gain it applied.
std::shared_ptr<const AudioClip> Level(const char* name, float level, float seconds, AudioClipInfo info)
{
    // Length in frames of a mono clip, so one second is exactly SampleRate samples and the clip
    // plays at the mixer's own rate.
    const auto frames = static_cast<size_t>(seconds * AudioMixer::SampleRate);
    // Turns a level into a 16-bit sample: 0.4 becomes 13107. The level must stay below 1, since
    // 1.0 would give 32768, one more than int16_t can hold.
    return AudioClip::FromPcm16(name, 1, AudioMixer::SampleRate,
                                std::vector<int16_t>(frames, static_cast<int16_t>(level * 32768.0f)), info);
}

class AudioMixerTest : public ::testing::Test
{
protected:
    // m_Audio is a reference that is bound here, after m_Runtime has been constructed, because
    // members are initialised in the order they are declared. Keep that order.
    AudioMixerTest() : m_Audio(AudioSystem::Create(AudioSystem::Backend::Null))
    {
        std::string problem;
        // Recording is what provides the software mix that Recorder() gives the tests. Without it
        // the null backend would leave nothing to measure.
        EXPECT_TRUE(m_Audio.StartRecording(m_Dir / "mix.wav", problem)) << problem;
    }

    AudioSource& Source(const glm::vec3& at = glm::vec3(0.0f))
    {
        SceneObject& object = SceneObject::Create("source");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<AudioSource>();
    }
    // The left channel's mean over the next frame's worth of mix.
    float Heard()
    {
        // Moves the mix on by a sixtieth of a second without running a game frame, so calls to
        // Heard and Frames both use up playing time.
        m_Audio.Recorder()->MixInto(1.0f / 60.0f, m_Mix);
        double sum = 0.0;
        // The mix is interleaved stereo, so a step of two reads the left samples only, and half
        // the size is the number of frames.
        for (size_t i = 0; i < m_Mix.size(); i += 2)
            sum += m_Mix[i];
        return static_cast<float>(sum / static_cast<double>(m_Mix.size() / 2));
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Runtime.RunFrame(1.0 / 60.0);
    }

    // Declared before the runtime and so destroyed after it, which keeps the directory in place
    // while the runtime shuts down.
    Tests::ScopedTempDir m_Dir;
    Runtime m_Runtime;
    AudioSystem& m_Audio;
    std::vector<float> m_Mix;
};

TEST_F(AudioMixerTest, EachBusHasItsVolumeAndAStingerDucksTheThemeButNotItself)
{
    AudioSource& music = Source();
    music.SetClip(Level("Theme", 0.4f, 10.0f, {AudioBus::Music, 10, 1.0f, false}));
    music.SetLoop(true);
    music.Play();
    AudioSource& world = Source();
    // The clip's own volume counts too: 0.2 at volume 0.5 is heard as 0.1.
    world.PlayOneShot(Level("Rumble", 0.2f, 10.0f, {AudioBus::Effects, 5, 0.5f, false}));
    EXPECT_NEAR(Heard(), 0.4f + 0.1f, 1e-3f);

    m_Audio.SetBusVolume(AudioBus::Music, 0.5f);
    m_Audio.SetBusVolume(AudioBus::Effects, 0.0f);
    // Only the theme is left, at half its level: 0.4 * 0.5 = 0.2. The rumble is silenced through
    // its bus, not stopped, so it is heard again when the volume returns.
    EXPECT_NEAR(Heard(), 0.2f, 1e-3f);
    m_Audio.SetBusVolume(AudioBus::Effects, 1.0f);
    m_Audio.SetBusVolume(AudioBus::Music, 1.0f);

    AudioSource& finish = Source();
    // The last value marks this clip as one that ducks the music. It plays on the Music bus
    // itself, so the duck has to apply to the other music and not to the whole bus.
    finish.PlayOneShot(Level("Stinger", 0.3f, 1.0f, {AudioBus::Music, 10, 1.0f, true}));
    // Half a second in, the 1 s stinger is still sounding, so the duck is measured at its full
    // depth.
    Frames(30); // the duck's fade is over
    EXPECT_FLOAT_EQ(m_Audio.MusicDuck(), AudioSystem::DuckedMusicGain);
    // The theme alone is turned down. The rumble keeps its 0.1 on the Effects bus and the stinger
    // its full 0.3.
    EXPECT_NEAR(Heard(), 0.4f * AudioSystem::DuckedMusicGain + 0.1f + 0.3f, 1e-3f);
    // 90 frames make 1.5 s in all, so the 1 s stinger is over and the theme has had up to half a
    // second to fade back.
    Frames(60); // the stinger ends and the theme comes back up
    EXPECT_FLOAT_EQ(m_Audio.MusicDuck(), 1.0f);
    EXPECT_NEAR(Heard(), 0.5f, 1e-3f);
}

TEST_F(AudioMixerTest, TheVoiceLimitKeepsTheMoreImportantSound)
{
    // The two clips differ only in priority, 1 against 7, so priority alone decides which sound
    // keeps a voice.
    const auto step = Level("Footstep", 0.01f, 5.0f, {AudioBus::Effects, 1, 1.0f, false});
    const auto shield = Level("ShieldUp", 0.01f, 5.0f, {AudioBus::Effects, 7, 1.0f, false});
    AudioSource& crowd = Source();
    // Asks for six more footsteps than there are voices, so the limit is already reached when the
    // shield comes.
    for (int i = 0; i < AudioBackend::VoiceLimit + 6; ++i)
    {
        crowd.PlayOneShot(step);
    }
    Source().PlayOneShot(shield);
    std::vector<std::string> sounding = m_Audio.Recorder()->SoundingOneShots();
    // Still exactly full: the shield took a footstep's place instead of adding a voice over the
    // limit.
    ASSERT_EQ(sounding.size(), static_cast<size_t>(AudioBackend::VoiceLimit));
    EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "ShieldUp"), 1);

    // Once every voice holds a power-up, a footstep finds none.
    AudioSource& casters = Source();
    // With one shield already sounding this is one request more than the voices can hold, so no
    // footstep is left among them.
    for (int i = 0; i < AudioBackend::VoiceLimit; ++i)
    {
        casters.PlayOneShot(shield);
    }
    crowd.PlayOneShot(step);
    sounding = m_Audio.Recorder()->SoundingOneShots();
    // The footstep must be turned away, because every sounding voice outranks it.
    EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "ShieldUp"), AudioBackend::VoiceLimit);
}

TEST_F(AudioMixerTest, SoundsFadeWithDistanceAsTheirRollOffSays)
{
    struct Case
    {
        AudioRollOff RollOff;
        float Min, Max, Distance, Gain;
    };
    // Linear falls evenly from Min to Max: at 11 of 1 to 21 it is (21 - 11) / 20 = 0.5, and past
    // Max it is silent. Inverse is Min over distance, 2 / 4 = 0.5, and stops falling at Max, so at
    // 100 it stays at 2 / 50 = 0.04.
    const Case cases[] = {
        {AudioRollOff::Linear, 1.0f, 21.0f, 0.5f, 1.0f},   {AudioRollOff::Linear, 1.0f, 21.0f, 11.0f, 0.5f},
        {AudioRollOff::Linear, 1.0f, 21.0f, 30.0f, 0.0f},  {AudioRollOff::Inverse, 2.0f, 50.0f, 4.0f, 0.5f},
        {AudioRollOff::Inverse, 2.0f, 50.0f, 100.0f, 0.04f},
    };
    const auto hum = Level("Hum", 0.5f, 5.0f, {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Distance);
        AudioSource& source = Source({0.0f, 0.0f, c.Distance});
        source.SetSpatial(true);
        source.SetRollOff(c.RollOff);
        source.SetMinDistance(c.Min);
        source.SetMaxDistance(c.Max);
        // The gain is checked twice, first from the formula and then as heard in the mix, so an
        // error can be traced to one or the other.
        EXPECT_NEAR(AudioMixer::DistanceGain(source.VoiceSettings(), glm::vec3(0.0f)), c.Gain, 1e-5f);
        // Straight ahead both ears hear it alike, at the distance's gain.
        source.PlayOneShot(hum);
        EXPECT_NEAR(Heard(), 0.5f * c.Gain, 1e-3f);
        // Silences this case's hum, which lasts 5 s and would otherwise add to the next case's
        // reading.
        source.Stop();
    }
}

TEST(AudioStreamTest, AStreamReadAcrossItsLoopPointGoesOnWithoutAGap)
{
    Tests::ScopedTempDir dir;
    const std::vector<int16_t> ramp = SoundFixture::Ramp(1000);
    SoundFixture::WriteWav(dir / "Loop.wav", ramp, 44100);
    std::string problem;
    std::unique_ptr<AudioStream> stream = SoundFile::OpenStream(dir / "Loop.wav", problem);
    ASSERT_NE(stream, nullptr) << problem;
    // Reads of a size that never divides the loop, so every read but a few straddles the join.
    std::vector<int16_t> read;
    // Three reads take 999 of the 1000 frames, so the fourth has one frame left before the join
    // and must take the other 332 from the start.
    std::vector<int16_t> piece(333);
    for (int i = 0; i < 10; ++i)
    {
        // A looping read must fill the whole request. A short count at the end of the file would
        // be heard as a gap.
        ASSERT_EQ(stream->Fill(piece.data(), 333, true), 333);
        read.insert(read.end(), piece.begin(), piece.end());
    }
    for (size_t i = 0; i < read.size(); ++i)
    {
        // The frames read so far, laid end to end, must repeat the ramp with none dropped or
        // doubled at a join.
        ASSERT_EQ(read[i], ramp[i % ramp.size()]) << "frame " << i;
    }
    // Unlooped, the stream ends with the file.
    ASSERT_TRUE(stream->Rewind());
    EXPECT_EQ(stream->Fill(piece.data(), 333, false), 333);
    std::vector<int16_t> rest(2000);
    // After 333 frames only 667 are left. Asking for 2000 returns that smaller count, which is how
    // the end of an unlooped stream shows.
    EXPECT_EQ(stream->Fill(rest.data(), 2000, false), 1000 - 333);
}

TEST_F(AudioMixerTest, AStreamedLoopMixesOnAcrossItsJoin)
{
    // A sine whose period divides the file: looped, the mix is one unbroken sine.
    constexpr int Frames = 4410;
    std::vector<int16_t> sine(Frames);
    for (int i = 0; i < Frames; ++i)
    {
        // One period is 441 frames, so the 4410 hold exactly ten and the last sample leads
        // straight into the first.
        sine[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(16000.0 * std::sin(2.0 * M_PI * i / 441.0)));
    }
    // Written at the mixer's own rate, so each frame of the mix can be compared with one frame of
    // the file.
    SoundFixture::WriteWav(m_Dir / "Bed.wav", sine, AudioMixer::SampleRate);
    // The clip is given its length and a function that opens the file, not samples. The function
    // captures the fixture, so it must not be called after the test has ended.
    auto bed = std::make_shared<const AudioClip>("Bed", 1, AudioMixer::SampleRate, Frames, AudioClip::StreamOpener([this] {
        std::string problem;
        return SoundFile::OpenStream(m_Dir / "Bed.wav", problem);
    }));
    AudioSource& source = Source();
    source.SetClip(bed);
    source.SetLoop(true);
    source.Play();
    // Runs on through all the mixes instead of starting again with each one, so the comparison
    // follows the sine across every join.
    size_t frame = 0;
    for (int i = 0; i < 40; ++i) // about three times round
    {
        m_Audio.Recorder()->MixInto(1.0f / 60.0f, m_Mix);
        for (size_t f = 0; f < m_Mix.size() / 2; ++f, ++frame)
        {
            // Allows for rounding only. A dropped, repeated or silent frame at the join would
            // shift or break the sine and miss by far more.
            ASSERT_NEAR(m_Mix[f * 2], sine[frame % Frames] / 32768.0f, 1e-4f) << "frame " << frame;
        }
    }
}

TEST(AudioDeviceLessTest, WithoutADeviceNothingIsDecodedNorSynthesised)
{
    Tests::ScopedTempDir content;
    Tests::ScopedTempDir cache;
    // 22050 frames at 22050 Hz make exactly one second, the length expected below although the
    // samples are never decoded.
    SoundFixture::WriteWav(content / "audio/Death.wav", SoundFixture::Ramp(22050), 22050);
    const std::vector<uint8_t> midi = SoundFixture::MidiBytes(8);
    std::filesystem::create_directories(content / "audio/music");
    std::ofstream(content / "audio/music/MusicMenu.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(midi.data()), static_cast<long>(midi.size()));
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    // Copied into a string before setenv runs, since the pointer from getenv may no longer be good
    // afterwards.
    const std::string restore = savedCache ? savedCache : "";
    // Sends the user cache to an empty directory, so a rendered file would show up there, and
    // files cached by earlier runs cannot affect the result.
    setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);

    {
        // The inner block ends the runtime before the cache is checked, so anything written during
        // shutdown would be caught as well.
        Runtime runtime;
        std::vector<std::string> errors;
        ASSERT_TRUE(runtime.GetResources().LoadDirectory(content.Path(), errors)) << errors.front();
        AudioSystem& audio = AudioSystem::Create(AudioSystem::Backend::Null);
        const auto death = audio.Clips().Get("Death");
        const auto menu = audio.Clips().Get("MusicMenu");
        ASSERT_TRUE(death && menu);
        EXPECT_FLOAT_EQ(death->Length(), 1.0f);
        EXPECT_TRUE(menu->IsStreamed());
        EXPECT_EQ(menu->Info().Bus, AudioBus::Music);
        SceneObject& object = SceneObject::Create("s");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(menu);
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(death);
        for (int i = 0; i < 30; ++i)
            runtime.RunFrame(1.0 / 60.0);
        // The looping theme counts as playing although no sample of it was ever made, so game code
        // sees the same state with or without a device.
        EXPECT_TRUE(source.IsPlaying());
        // IsMade stays false after both clips were played for half a second: playing alone must
        // not decode the wave file or render the music.
        EXPECT_FALSE(death->IsMade());
        EXPECT_FALSE(menu->IsMade());
    }
    EXPECT_FALSE(std::filesystem::exists(cache / "molten-summit"));
    // A variable that was not set before is removed again, because leaving it set but empty is not
    // the same as leaving it unset.
    if (savedCache)
        setenv("XDG_CACHE_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

TEST(MidiRendererTest, ALoopingThemeRendersToExactlyItsLengthWithItsRingOutOnItsStart)
{
    const std::filesystem::path font = MidiRenderer::FindSoundFont();
    // Rendering needs a soundfont from the machine, so the test is skipped where none is found
    // instead of failing.
    if (font.empty())
    {
        GTEST_SKIP() << "no General MIDI soundfont here";
    }
    Tests::ScopedTempDir dir;
    const std::vector<uint8_t> midi = SoundFixture::MidiBytes(4); // two seconds
    std::ofstream(dir / "Theme.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(midi.data()), static_cast<long>(midi.size()));
    std::string problem;
    // Looping and single renders go to the same file in turn, and each is inspected before the
    // next one replaces it.
    for (bool loop : {true, false})
    {
        SCOPED_TRACE(loop);
        ASSERT_TRUE(MidiRenderer::Render(dir / "Theme.mid", 2.0, loop, font, dir / "Theme.wav", problem)) << problem;
        SoundFile::Info info;
        ASSERT_TRUE(SoundFile::Inspect(dir / "Theme.wav", info, problem)) << problem;
        // The expected length depends on the loop flag, so it is asked for with the same seconds
        // and flag as the render.
        EXPECT_EQ(info.Frames, MidiRenderer::RenderedFrames(2.0, loop));
        EXPECT_EQ(info.Channels, 2);
        std::vector<int16_t> samples;
        ASSERT_TRUE(SoundFile::Decode(dir / "Theme.wav", samples, problem));
        int loudest = 0;
        // Widened to int so that the lowest sample, -32768, has a positive counterpart.
        for (int16_t s : samples)
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        // The loudest sample must sit at the renderer's set peak in both modes, so laying the
        // ring-out over the start must not push a loop above it.
        EXPECT_NEAR(loudest / 32768.0f, MidiRenderer::Peak, 0.01f);
    }
}

} // namespace
