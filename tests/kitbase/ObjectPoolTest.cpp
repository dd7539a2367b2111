// The object pool (reuse, preloading, foreign objects, copies destroyed while pooled) and
// destroying a transform's children.

#include "KitbaseFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "kitbase/Pool/ObjectPool.h"
#include "kitbase/Pool/TransformExtensions.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

using Kitbase::ObjectPool;
using Kitbase::PreloadedTemplate;

namespace
{

// Takes pooled copies through their cycle: Get hands one out, Return switches it off and parks it
// under the pool's transform, and a later Get gives it out again. The static calls work on one
// shared instance, which Instance creates on demand or which an enabled pool component becomes.
// Reuse is told from copying by comparing addresses or the runtime's object count. Starting a
// component and carrying out a queued destruction both take a frame, so those tests run one before
// they check.
class ObjectPoolTest : public KitbaseTesting::KitbaseFixture
{
protected:
    // Each copy is a root with one child, so a new copy raises the object count by 2.
    Engine::Template coin{"Coin", [](Engine::SceneObject& root) { Engine::SceneObject::Create("Shine", root.GetTransform()); }};
};

TEST_F(ObjectPoolTest, AReturnedCopyIsHandedOutAgainActiveAtTheNewPose)
{
    Engine::SceneObject& copy = ObjectPool::Get(coin);
    EXPECT_TRUE(ObjectPool::IsPoolObject(copy));
    ObjectPool::Return(copy);
    EXPECT_FALSE(copy.ActiveSelf());
    // The test is true while a copy is handed out and false once it is back in the pool.
    EXPECT_FALSE(ObjectPool::IsPoolObject(copy));
    EXPECT_EQ(copy.GetTransform().Parent(), &ObjectPool::Instance()->GetTransform());

    Engine::SceneObject& parent = Engine::SceneObject::Create("parent");
    const glm::vec3 position(1.0f, 2.0f, 3.0f);
    const glm::quat rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Engine::SceneObject& again = ObjectPool::Get(coin, position, rotation, &parent.GetTransform());
    // The same address proves that the copy was reused, not rebuilt.
    EXPECT_EQ(&again, &copy);
    EXPECT_TRUE(again.ActiveInHierarchy());
    EXPECT_EQ(again.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_NEAR(glm::distance(again.GetTransform().Position(), position), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(again.GetTransform().Rotation(), rotation), 1.0f, 1e-5f);
    EXPECT_EQ(ObjectPool::Instance()->Owner().Name(), "[Kitbase] ObjectPool");
}

TEST_F(ObjectPoolTest, PreloadingMakesInactiveCopiesThatGetHandsOutFirst)
{
    // The entry with a null template and the one with a count of 0 have to be skipped, so the
    // total stays at the 3 of the first entry.
    const PreloadedTemplate entries[] = {PreloadedTemplate(&coin, 3), PreloadedTemplate(nullptr, 2),
                                         PreloadedTemplate(&coin, 0)};
    ObjectPool::PreloadTemplates(entries);
    EXPECT_EQ(ObjectPool::Instance()->PooledCount(coin), 3u);
    // Taken after preloading, so three Gets served from the pool must leave it unchanged.
    const size_t afterPreload = runtime.ObjectCount();
    for (int i = 0; i < 3; ++i)
    {
        ObjectPool::Get(coin);
    }
    EXPECT_EQ(runtime.ObjectCount(), afterPreload);
    ObjectPool::Get(coin);
    EXPECT_EQ(runtime.ObjectCount(), afterPreload + 2) << "a fourth Get copies the template (root and child)";
}

TEST_F(ObjectPoolTest, APoolComponentPreloadsItsOwnTemplatesWhenItStarts)
{
    Engine::SceneObject& holder = Engine::SceneObject::Create("pool");
    // The component becomes the instance as soon as it is added, but its copies are made when it
    // starts, which needs the frame below.
    ObjectPool& pool = holder.AddComponent<ObjectPool>(std::vector<PreloadedTemplate>{PreloadedTemplate(&coin, 2)});
    EXPECT_EQ(ObjectPool::Instance(), &pool) << "an enabled pool becomes the instance";
    RunFrames(1);
    EXPECT_EQ(pool.PooledCount(coin), 2u);
}

TEST_F(ObjectPoolTest, ReturningAForeignObjectLogsAndChangesNothing)
{
    Engine::SceneObject& stranger = Engine::SceneObject::Create("Stranger");
    Engine::LogCapture capture;
    ObjectPool::Return(stranger);
    EXPECT_TRUE(capture.Entries().empty()) << "without a pool, Return is ignored";
    // Called for its effect: it creates the pool, and from then on Return reports an object it did
    // not hand out.
    ObjectPool::Instance();
    ObjectPool::Return(stranger);
    ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.Entries()[0].Text,
              "Stranger is not a Pool Object. To use PoolObject you have to Instantiate object via ObjectPool.Get");
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);

    Engine::SceneObject& copy = ObjectPool::Get(coin);
    ObjectPool::Return(copy);
    // If this were accepted, the same object would be in the pool twice and could go to two
    // callers at once.
    ObjectPool::Return(copy);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2) << "a second return is refused too";
    EXPECT_EQ(ObjectPool::Instance()->PooledCount(coin), 1u);
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhilePooledAreDropped)
{
    Engine::SceneObject& copy = ObjectPool::Get(coin);
    ObjectPool::Return(copy);
    // A Ref reads as false once its object is destroyed, which a plain reference could not show.
    Engine::Ref<Engine::SceneObject> old(&copy);
    // Destroyed behind the pool's back while the pool still lists it.
    runtime.Destroy(copy);
    RunFrames(1);
    Engine::SceneObject& fresh = ObjectPool::Get(coin);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh.ActiveSelf());
    // The dead entry was discarded and the new copy is handed out, so nothing is left in the pool.
    EXPECT_EQ(ObjectPool::Instance()->PooledCount(coin), 0u);
}

TEST_F(ObjectPoolTest, DestroyChildrenNowOrAtTheEndOfTheFrame)
{
    Engine::SceneObject& later = Engine::SceneObject::Create("later");
    Engine::SceneObject& now = Engine::SceneObject::Create("now");
    // Several children are needed: a loop that removed them while counting its index upwards would
    // leave some behind.
    for (int i = 0; i < 5; ++i)
    {
        Engine::SceneObject::Create("child", later.GetTransform());
        Engine::SceneObject::Create("child", now.GetTransform());
    }
    Kitbase::TransformExtensions::DestroyChildrenImmediate(now.GetTransform());
    EXPECT_EQ(now.GetTransform().ChildCount(), 0);
    Kitbase::TransformExtensions::DestroyChildren(later.GetTransform());
    // The children are only marked here; they stay attached until the frame has run.
    EXPECT_EQ(later.GetTransform().ChildCount(), 5);
    RunFrames(1);
    EXPECT_EQ(later.GetTransform().ChildCount(), 0);
}

} // namespace
