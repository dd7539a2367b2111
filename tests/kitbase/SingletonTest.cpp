// Singleton<T>: find-or-create, two existing components, destroyed reads as none, quitting, and a
// creation hook that reads its own Instance.

#include "KitbaseFixture.h"
#include "kitbase/Singletons/Singleton.h"

#include <vector>

namespace KitbaseTestTypes
{

// Adds nothing to its base, so the tests see Singleton's own behaviour. It sits in a named
// namespace because the full type name, with a dot for the colons, becomes part of the created
// object's name.
class AudioBoss final : public Kitbase::Singleton<AudioBoss>
{
};

// Reads its own instance while the first Instance() call is still creating it.
class SelfReader final : public Kitbase::Singleton<SelfReader>
{
public:
    SelfReader* SeenInCreate = nullptr;

protected:
    void OnCreate() override
    {
        // The base hook goes first, so the read below comes after its work. That read happens
        // while the outer Instance() call has not yet returned, and it must give back this
        // component and not begin a second creation.
        Singleton::OnCreate();
        SeenInCreate = Instance();
    }
};

} // namespace KitbaseTestTypes

namespace
{

using KitbaseTestTypes::AudioBoss;
using KitbaseTestTypes::SelfReader;

class SingletonTest : public KitbaseTesting::KitbaseFixture
{
};

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheFullTypeName)
{
    const size_t before = runtime.ObjectCount();
    AudioBoss* boss = AudioBoss::Instance();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Owner().Name(), "[S] KitbaseTestTypes.AudioBoss");
    EXPECT_EQ(boss->Owner().GetScene(), &runtime.Scenes().PersistentScene());
    EXPECT_EQ(AudioBoss::Instance(), boss);
    // Instance() was called twice by now, yet only one object was added.
    EXPECT_EQ(runtime.ObjectCount(), before + 1);
}

TEST_F(SingletonTest, WithTwoExistingComponentsOneIsChosenAndKept)
{
    AudioBoss& first = Engine::SceneObject::Create("first").AddComponent<AudioBoss>();
    AudioBoss& second = Engine::SceneObject::Create("second").AddComponent<AudioBoss>();
    // Counted after both objects exist, so a third one made by Instance() would show.
    const size_t before = runtime.ObjectCount();
    AudioBoss* chosen = AudioBoss::Instance();
    // Either one will do; what matters is that later calls keep to the same choice.
    EXPECT_TRUE(chosen == &first || chosen == &second);
    RunFrames(2);
    EXPECT_EQ(AudioBoss::Instance(), chosen);
    std::vector<AudioBoss*> all;
    runtime.FindObjectsOfType(all);
    // The component that was not chosen stays in place as well.
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(runtime.ObjectCount(), before);
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAsNoneUntilANewOneIsCreated)
{
    AudioBoss* boss = AudioBoss::Instance();
    runtime.Destroy(boss->Owner());
    EXPECT_EQ(AudioBoss::Instance(), boss) << "destruction waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(AudioBoss::Instance(), nullptr);
    // Asked twice because the first null answer could itself have set off a creation.
    EXPECT_EQ(AudioBoss::Instance(), nullptr) << "no new instance is made on demand";
    // Adding the component by hand is what makes Instance() give a result again.
    AudioBoss& replacement = Engine::SceneObject::Create("replacement").AddComponent<AudioBoss>();
    EXPECT_EQ(AudioBoss::Instance(), &replacement);
}

TEST_F(SingletonTest, QuittingReadsAsNone)
{
    // An instance has to exist first, so that the later null can only come from quitting.
    ASSERT_NE(AudioBoss::Instance(), nullptr);
    runtime.SendApplicationQuit();
    EXPECT_TRUE(AudioBoss::ApplicationIsQuitting());
    EXPECT_EQ(AudioBoss::Instance(), nullptr);
}

TEST_F(SingletonTest, ACreationHookMayReadItsOwnInstance)
{
    const size_t before = runtime.ObjectCount();
    SelfReader* reader = SelfReader::Instance();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->SeenInCreate, reader);
    // One object, not two: the nested call made none of its own.
    EXPECT_EQ(runtime.ObjectCount(), before + 1);
}

} // namespace
