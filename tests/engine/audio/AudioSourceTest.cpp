// Audio sources on the recording null backend: plays and one-shots with their source's settings,
// playing time, stopping, and the OpenAL start-up falling back quietly without a device.

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "support/TestClips.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Fixture that gives each test a fresh runtime and an audio system on the null backend, with the
// test clips registered before the test body runs. No real device is opened, so tests read the
// recorder to see what would have been heard.
class AudioSourceTest : public ::testing::Test
{
protected:
    // Every clip 0.8 s long.
    AudioSourceTest() : m_Audio(AudioSystem::Create(AudioSystem::Backend::Null)) { TestClips::Register(m_Audio, 0.8f); }

    // Dereferences without a check, which holds only because the fixture asks for the null
    // backend. With another backend Recorder() can be null, as the OpenAL test below uses to tell
    // the two apart.
    NullAudioBackend& Recorder() { return *m_Audio.Recorder(); }
    AudioSource& NewSource(const glm::vec3& at)
    {
        SceneObject& object = SceneObject::Create("character");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<AudioSource>();
    }
    // Each step is 1/60 s, so 30 frames are 0.5 s and 48 frames would be the full 0.8 s of a test
    // clip.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Runtime.RunFrame(1.0 / 60.0);
        }
    }

    // Declared before m_Audio so that it is constructed before AudioSystem::Create runs and
    // destroyed after the test is done with the reference. Swapping the two members would create
    // the audio system with no runtime alive.
    Runtime m_Runtime;
    AudioSystem& m_Audio;
};

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheirSourcesMaxDistanceAndPose)
{
    ASSERT_NE(m_Audio.Recorder(), nullptr);
    AudioSource& feet = NewSource({3.0f, 0.0f, -2.0f});
    feet.SetSpatial(true);
    feet.SetRollOff(AudioRollOff::Linear);
    feet.SetVolume(0.8f);
    const auto step = m_Audio.Clips().Get("Footstep2");
    const auto land = m_Audio.Clips().Get("Land");

    // Walk, sprint and crouch spreads, one step each.
    for (float spread : {20.0f, 30.0f, 10.0f})
    {
        // The records are read only after the loop, so each one must hold the distance in force
        // when its step was played. A record that pointed back at the source would show 10 for all
        // of them.
        feet.SetMaxDistance(spread);
        feet.PlayOneShot(step, 0.5f);
    }
    // No frame runs between the move and the next one-shot, so the position must be taken from the
    // transform at the moment of the call.
    feet.GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
    feet.PlayOneShot(land);

    const auto& records = Recorder().Records();
    // An ASSERT, because the loop indexes spreads and the checks below index records[3].
    ASSERT_EQ(records.size(), 4u);
    // The last 10 repeats because "Land" is played without setting a new distance after the crouch
    // step.
    const float spreads[] = {20.0f, 30.0f, 10.0f, 10.0f};
    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_TRUE(records[i].OneShot);
        EXPECT_EQ(records[i].SourceId(), feet.InstanceId());
        EXPECT_EQ(records[i].MaxDistance(), spreads[i]);
        EXPECT_EQ(records[i].Settings.RollOff, AudioRollOff::Linear);
        EXPECT_TRUE(records[i].Settings.Spatial);
    }
    EXPECT_EQ(records[0].ClipName(), "Footstep2");
    // The source volume times the one-shot's scale: 0.8 * 0.5 = 0.4. "Land" passes no scale and so
    // keeps the full 0.8.
    EXPECT_FLOAT_EQ(records[0].Volume(), 0.4f);
    EXPECT_EQ(records[3].ClipName(), "Land");
    EXPECT_FLOAT_EQ(records[3].Volume(), 0.8f);
    EXPECT_EQ(records[3].Position(), glm::vec3(3.0f, 1.0f, -2.0f));
}

TEST_F(AudioSourceTest, PlayingLastsTheClipsLengthAndGoesOnAtTimeScaleZero)
{
    AudioSource& source = NewSource({0.0f, 0.0f, 0.0f});
    source.SetClip(m_Audio.Clips().Get("Death")); // 0.8 s
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(Recorder().Records().size(), 1u);
    EXPECT_FALSE(Recorder().Records()[0].OneShot);
    // Scaled time stands still from here on, so the clip can only reach its end if playback
    // advances by unscaled frame time.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_TRUE(source.IsPlaying());
    Frames(30);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndStopEndsEverything)
{
    AudioSource& music = NewSource({0.0f, 0.0f, 0.0f});
    music.SetClip(m_Audio.Clips().Get("MusicMenu"));
    music.SetLoop(true);
    music.Play();
    music.PlayOneShot(m_Audio.Clips().Get("Win"));
    Frames(600); // ten seconds: the loop goes on
    EXPECT_TRUE(music.IsPlaying());
    // A one-shot must not replace the clip assigned to the source.
    EXPECT_EQ(music.Clip()->Name(), "MusicMenu");
    // Started just before Stop, so a one-shot is still sounding beside the loop; "Win" ran out
    // long ago during the ten seconds.
    music.PlayOneShot(m_Audio.Clips().Get("Coin"));
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // One record for each start: the music, "Win" and "Coin". Neither the loop's repeats nor Stop
    // adds or removes any.
    EXPECT_EQ(Recorder().Records().size(), 3u);
}

TEST_F(AudioSourceTest, MovingSourcesAndTheListenerFollowTheirTransforms)
{
    SceneObject& camera = SceneObject::Create("camera");
    camera.AddComponent<AudioListener>();
    camera.GetTransform().SetPosition({0.0f, 5.0f, -10.0f});
    AudioSource& source = NewSource({0.0f, 0.0f, 0.0f});
    source.SetSpatial(true);
    source.SetClip(m_Audio.Clips().Get("MusicMap1"));
    source.SetLoop(true);
    source.Play();
    // Moved after Play, so the voice began at the origin and can show the new position only if the
    // frame passes it on.
    source.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(Recorder().ListenerPosition(), glm::vec3(0.0f, 5.0f, -10.0f));
    // The source's voice id is internal; its latest settings are found through the records' source.
    bool followed = false;
    for (int voice = 0; voice < 4; ++voice)
    {
        const AudioVoiceSettings* settings = Recorder().VoiceSettings(voice);
        // VoiceSettings can give null for an id, hence the check before the dereference. The
        // result is or-ed so that a later voice that does not match cannot undo an earlier match.
        followed = followed || (settings && settings->SourceId == source.InstanceId() &&
                                settings->Position == glm::vec3(4.0f, 0.0f, 0.0f));
    }
    EXPECT_TRUE(followed);
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothing)
{
    AudioSource& source = NewSource({0.0f, 0.0f, 0.0f});
    source.SetClip(m_Audio.Clips().Get("Hit"));
    source.SetEnabled(false);
    // Capturing starts right before Play, so the single warning counted below comes from playing
    // while disabled and not from the setup.
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Recorder().Records().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Passes on machines with and without a sound device: which branch runs depends on whether OpenAL
// could start. It uses no fixture, since that would already have created a null-backend system.
TEST(AudioSystemTest, OpenALWithoutADeviceFallsBackWithOneLogLine)
{
    Runtime runtime;
    LogCapture log;
    AudioSystem& audio = AudioSystem::Create(AudioSystem::Backend::OpenAL);
    // A recorder exists only when the system fell back to the null backend, so this tells which
    // backend was really made.
    if (audio.Recorder())
    {
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains("without sound"));
    }
    else
    {
        EXPECT_STREQ(audio.GetBackend().Name(), "OpenAL");
        EXPECT_TRUE(log.Entries().empty());
    }
    // Sources work either way.
    AudioSource& source = SceneObject::Create("s").AddComponent<AudioSource>();
    TestClips::Register(audio);
    source.PlayOneShot(audio.Clips().Get("Click"));
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(&AudioSystem::Get(), &audio);
}

} // namespace
