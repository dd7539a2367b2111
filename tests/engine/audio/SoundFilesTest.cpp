// Sounds as files of the content folder: a good WAV or MIDI file loads by its path and plays under its
// name; a missing, truncated or undecodable one fails the load naming it; the sound list's entries
// give the mixer's facts and must name a file.

#include "engine/audio/AudioFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFileWriter.h"
#include "engine/audio/SoundManifest.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"
#include "support/SoundFixture.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Every broken case is cut from, or stands beside, bytes that load when whole, so a failure can be
// put down to the damage and not to the fixture.
TEST(SoundFilesTest, BrokenFilesFailTheLoadNamingTheFileAndTheProblem)
{
    Tests::ScopedTempDir dir;
    const std::vector<char> wav = SoundFixture::WavBytes(dir.Path(), SoundFixture::Ramp(2000), 22050);
    const std::vector<uint8_t> midi = SoundFixture::MidiBytes(2);
    struct Case
    {
        const char* File;
        std::vector<char> Bytes;
        const char* Problem; // empty: loads
    };
    // Half a WAV still has its header, which promises more data than follows, so it counts as
    // truncated and not as undecodable. Taking six bytes off the MIDI file likewise leaves its
    // track shorter than stated. Files with no recognizable header get the other messages.
    const std::vector<Case> cases{
        {"audio/Good.wav", wav, ""},
        {"audio/music/Theme.mid", {midi.begin(), midi.end()}, ""},
        {"audio/Cut.wav", {wav.begin(), wav.begin() + static_cast<long>(wav.size() / 2)}, "audio/Cut.wav: truncated"},
        {"audio/Noise.wav", std::vector<char>(300, 'x'), "audio/Noise.wav: cannot be decoded"},
        {"audio/Empty.wav", {}, "audio/Empty.wav: cannot be decoded"},
        {"audio/music/Cut.mid", {midi.begin(), midi.end() - 6}, "audio/music/Cut.mid: truncated"},
        {"audio/music/Text.mid", {'h', 'e', 'l', 'l', 'o'}, "audio/music/Text.mid: is not a Standard MIDI File"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.File);
        // A new folder and runtime for each case, so exactly one error can be expected and no
        // earlier file is found. The folder is declared first and therefore outlives the runtime
        // that loads from it.
        Tests::ScopedTempDir content;
        // An ofstream does not create missing folders, so "audio/music" has to exist before the
        // write.
        std::filesystem::create_directories((content / c.File).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // LoadDirectory reads the file.
        std::ofstream(content / c.File, std::ios::binary).write(c.Bytes.data(), static_cast<long>(c.Bytes.size()));
        Runtime runtime;
        std::vector<std::string> errors;
        const bool loaded = runtime.GetResources().LoadDirectory(content.Path(), errors);
        if (std::string(c.Problem).empty())
        {
            EXPECT_TRUE(loaded);
            // Resources are keyed by path without extension: "audio/Good.wav" is loaded as
            // "audio/Good".
            EXPECT_NE(runtime.GetResources().Load<AudioFile>(std::filesystem::path(c.File).replace_extension().string()),
                      nullptr);
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_EQ(errors.size(), 1u);
        // rfind from position 0 is a prefix test, so the message must begin with the file and the
        // problem but may go on with details.
        EXPECT_EQ(errors[0].rfind(c.Problem, 0), 0u) << errors[0];
    }
}

TEST(SoundFilesTest, AMidiFilesLengthRunsToItsEndOfTrackThroughItsTempo)
{
    Tests::ScopedTempDir dir;
    // The tempo is in microseconds per beat, so 4 * 1000000 is 4.0 s. At MIDI's default of 500000
    // the result would be 2.0 s, which shows that the file's own tempo is used.
    const std::vector<uint8_t> bytes = SoundFixture::MidiBytes(4, 1000000); // four beats of one second
    std::ofstream(dir / "Theme.mid", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<long>(bytes.size()));
    std::string problem;
    const std::unique_ptr<AudioFile> file = AudioFile::Load(dir / "Theme.mid", problem);
    ASSERT_NE(file, nullptr) << problem;
    EXPECT_EQ(file->GetKind(), AudioFile::Kind::Midi);
    EXPECT_DOUBLE_EQ(file->Midi().Seconds, 4.0);
}

TEST(SoundFilesTest, TheSoundListNamesFilesAndGivesTheMixersFacts)
{
    Tests::ScopedTempDir content;
    SoundFixture::WriteWav(content / "audio/Step.wav", SoundFixture::Ramp(441), 44100);
    // The first entry's file exists and the second's does not. Files are named relative to the
    // audio folder, not to the content root.
    std::ofstream(content / "audio/Sounds.json") << R"({"type": "SoundManifest", "sounds": [
        {"name": "Footstep1", "file": "Step.wav", "bus": "Effects", "priority": 2, "volume": 0.5},
        {"name": "Gone", "file": "Gone.wav", "bus": "Interface"}]})";
    Runtime runtime;
    // Done before LoadDirectory, so that the loader knows the "SoundManifest" type when it meets
    // the list.
    SoundManifest::RegisterContentType(runtime.GetResources());
    std::vector<std::string> errors;
    // The message is evaluated only on failure, so front() is not called on the empty list of a
    // good load.
    ASSERT_TRUE(runtime.GetResources().LoadDirectory(content.Path(), errors)) << errors.front();
    std::vector<std::string> problems;
    // A missing sound file does not fail the load; it is this separate check that reports it. The
    // index in the message counts from zero, so sounds[1] is "Gone".
    SoundManifest::Check(runtime.GetResources(), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "audio/Sounds: sounds[1].file: no sound file 'Gone.wav' (content/audio/Gone.wav)");

    AudioSystem& audio = AudioSystem::Create(AudioSystem::Backend::Null);
    const auto step = audio.Clips().Get("Footstep1");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->FrameCount(), 441);
    EXPECT_EQ(step->Info().Priority, 2);
    EXPECT_FLOAT_EQ(step->Info().Volume, 0.5f);
    // Unlisted files play under their own name.
    EXPECT_NE(audio.Clips().Get("Step"), nullptr);
    EXPECT_EQ(audio.Clips().Get("Gone"), nullptr);
    // Decoded only when read, and then exactly what the file holds.
    EXPECT_FALSE(step->IsMade());
    // This read is what decodes the clip, so the IsMade check has to come before it.
    EXPECT_EQ(step->Samples(), SoundFixture::Ramp(441));
}

// Unlike a missing file, a malformed entry fails the load itself. The second entry has three
// faults at once, so all of them must be collected instead of stopping at the first.
TEST(SoundFilesTest, TheSoundListRefusesUnknownBusesAndTwiceListedNames)
{
    Tests::ScopedTempDir content;
    std::filesystem::create_directories(content / "audio");
    std::ofstream(content / "audio/Sounds.json") << R"({"type": "SoundManifest", "sounds": [
        {"name": "A", "file": "A.wav", "bus": "Loud"},
        {"name": "A", "file": "../B.wav", "bus": "Music", "priority": 11}]})";
    Runtime runtime;
    SoundManifest::RegisterContentType(runtime.GetResources());
    std::vector<std::string> errors;
    EXPECT_FALSE(runtime.GetResources().LoadDirectory(content.Path(), errors));
    // Joins the errors into one text, so the test depends neither on their order nor on how they
    // are split into entries.
    const std::string all = ::testing::PrintToString(errors);
    for (const char* expected : {"sounds[0].bus: 'Loud' is not Music, Effects or Interface", "sounds[1].priority",
                                 "sounds[1].file: must name a file inside content/audio/", "sounds[1].name: 'A' is listed twice"})
    {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in " << all;
    }
}

} // namespace
