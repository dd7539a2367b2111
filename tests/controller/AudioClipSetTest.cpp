// Clip sets and the audio manager: a random clip of a set played once on a source, nothing for a
// set without clips.

#include "controller/Audio/AudioClipSet.h"
#include "controller/Audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "support/TestClips.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

// Plays clip sets through the audio manager on a null backend and reads that backend's recorder to
// learn what was played. SetUp resets the shared singletons and registers the test clips, and each
// test creates the audio system again before it plays anything. Played turns the records into clip
// names in the order they were recorded.
class AudioClipSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kitbase::KitbaseDomain::Reset();
        TestClips::Register(Engine::AudioSystem::Create(Engine::AudioSystem::Backend::Null));
    }
    void TearDown() override { Kitbase::KitbaseDomain::Reset(); }

    std::vector<std::string> Played() const
    {
        std::vector<std::string> names;
        for (const auto& record : Engine::AudioSystem::Get().Recorder()->Records())
        {
            names.push_back(record.ClipName());
        }
        return names;
    }

    Engine::Runtime m_Runtime;
};

TEST_F(AudioClipSetTest, SetsWithoutClipsPlayNothing)
{
    Engine::AudioSystem::Create(Engine::AudioSystem::Backend::Null);
    Engine::AudioSource& source = Engine::SceneObject::Create("Source").AddComponent<Engine::AudioSource>();
    AudioClipSet empty;
    EXPECT_EQ(empty.GetRandomClip(), nullptr);
    AudioManager* audio = AudioManager::Instance();
    // Three ways to play nothing: an empty set on a given source, a null set, and an empty set on
    // the manager's default source.
    audio->PlayAudioClipSet(source, &empty);
    audio->PlayAudioClipSet(source, nullptr);
    audio->PlayAudioClipSet(&empty, 0.5f);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioClipSetTest, ASetPlaysOneOfItsClipsOnceOnTopOfTheSource)
{
    Engine::AudioSystem::Create(Engine::AudioSystem::Backend::Null);
    Engine::AudioSource& source = Engine::SceneObject::Create("Source").AddComponent<Engine::AudioSource>();
    AudioClipSet one({"Death"});
    AudioClipSet two({"Win", "Lose"});
    std::set<std::string> drawn;
    // If both clips are equally likely, the chance that 40 draws miss one of them is 2 in 2^40, so
    // the random choice does not make the test flaky.
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(one.GetRandomClip()->Name(), "Death");
        drawn.insert(two.GetRandomClip()->Name());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Win", "Lose"}));

    AudioManager::Instance()->PlayAudioClipSet(source, &one);
    // An ASSERT, because the next line reads record 0 and needs it to exist.
    ASSERT_EQ(Played(), (std::vector<std::string>{"Death"}));
    EXPECT_TRUE(Engine::AudioSystem::Get().Recorder()->Records()[0].OneShot);
}

TEST_F(AudioClipSetTest, TheDefaultSourceIsAddedOnceAndTakesTheVolume)
{
    Engine::AudioSystem::Create(Engine::AudioSystem::Backend::Null);
    AudioManager* audio = AudioManager::Instance();
    Engine::AudioSource& source = audio->DefaultAudioSorce();
    // The addresses are compared, so a second call that added another source would fail here.
    EXPECT_EQ(&audio->DefaultAudioSorce(), &source);
    AudioClipSet one({"Hit"});
    audio->PlayAudioClipSet(&one, 0.25f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Hit"}));
}

} // namespace
