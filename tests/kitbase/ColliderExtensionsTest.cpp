// Which object's component a collider belongs to: the rigid body's object when it has one, else the
// root object first and then its own.

#include "KitbaseFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "kitbase/Physics/ColliderExtensions.h"
#include "kitbase/Physics/PhysicsUtils.h"

namespace
{

// An empty component that serves only as something to search for, so the tests compare addresses
// and not contents.
class Vitality : public Engine::Component
{
};

class KitbaseColliderTest : public KitbaseTesting::KitbaseFixture
{
protected:
    void SetUp() override { Engine::PhysicsWorld::Get(); }
};

TEST_F(KitbaseColliderTest, ABodysObjectIsTheOnlyPlaceSearched)
{
    Engine::SceneObject& character = Engine::SceneObject::Create("character");
    character.AddComponent<Engine::RigidBody>();
    Engine::SceneObject& limb = Engine::SceneObject::Create("limb", character.GetTransform());
    Engine::SphereCollider& collider = limb.AddComponent<Engine::SphereCollider>(0.2f);
    Vitality& onLimb = limb.AddComponent<Vitality>();
    RunFrames(3); // attachment happens when the world steps
    ASSERT_NE(collider.AttachedRigidBody(), nullptr);

    // Starting with the limb's own component makes the null check meaningful: a failed search has
    // to clear the pointer. The limb does carry a Vitality, but the collider belongs to the body
    // on the parent, so the limb is not searched.
    Vitality* found = &onLimb;
    EXPECT_FALSE(Kitbase::ColliderExtensions::TryGetColliderComponent(collider, found));
    EXPECT_EQ(found, nullptr);
    // The component is added after the failed search, and the next call finds it, so the lookup
    // does not remember its earlier miss.
    Vitality& onBody = character.AddComponent<Vitality>();
    EXPECT_TRUE(Kitbase::ColliderExtensions::TryGetColliderComponent(collider, found));
    EXPECT_EQ(found, &onBody);
}

TEST_F(KitbaseColliderTest, WithoutABodyTheRootComesBeforeTheCollidersOwnObject)
{
    Engine::SceneObject& root = Engine::SceneObject::Create("root");
    Engine::SceneObject& child = Engine::SceneObject::Create("child", root.GetTransform());
    Engine::SphereCollider& collider = child.AddComponent<Engine::SphereCollider>(0.5f);
    // The root has no Vitality yet, so the search falls through to the collider's own object.
    Vitality& own = child.AddComponent<Vitality>();
    Vitality* found = nullptr;
    EXPECT_TRUE(Kitbase::ColliderExtensions::TryGetColliderComponent(collider, found));
    EXPECT_EQ(found, &own);
    // The child keeps its component, so this result can only come from the root being searched
    // first.
    Vitality& atRoot = root.AddComponent<Vitality>();
    EXPECT_TRUE(Kitbase::ColliderExtensions::TryGetColliderComponent(collider, found));
    EXPECT_EQ(found, &atRoot);
    // Pins the shared skin width, so changing that constant makes this test fail.
    EXPECT_FLOAT_EQ(Kitbase::PhysicsUtils::SkinWidth, 0.08f);
}

} // namespace
