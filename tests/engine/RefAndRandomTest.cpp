// Handles that read as none after destruction, and the seeded random source's ranges.

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

using namespace Engine;

namespace
{

// Checks that handles to a component turn empty once it is destroyed, whichever type they were
// made through, and that the random source respects its bounds and repeats for equal seeds. The
// two topics share no state.
struct Named
{
    virtual ~Named() = default;
    virtual int Number() const = 0;
};

class Numbered : public Component, public Named
{
public:
    int Number() const override { return 7; }
};

TEST(RefTest, HandlesThroughInterfacesAndCopiesAllReadAsNoneAfterDestruction)
{
    Runtime runtime;
    SceneObject& object = SceneObject::Create("numbered");
    Numbered& component = object.AddComponent<Numbered>();
    // Named is a second base unrelated to Component, so this handle must notice the destruction
    // through an interface that knows nothing of components.
    Ref<Named> viaInterface(static_cast<Named*>(&component));
    Ref<Component> viaBase(&component);
    Ref<Component> copy = viaBase;
    ASSERT_TRUE(viaInterface);
    EXPECT_EQ(viaInterface->Number(), 7);
    EXPECT_TRUE(copy == viaBase);

    runtime.Destroy(object);
    EXPECT_TRUE(viaInterface) << "destruction waits for the end of the frame";
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(viaInterface);
    EXPECT_FALSE(viaBase);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(copy == nullptr);
}

TEST(RandomTest, RangesKeepTheirEndsAndTheSameSeedRepeats)
{
    Random random(42);
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i)
    {
        int value = random.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        // Integer ranges exclude the upper bound; this makes sure that 2, the largest value
        // allowed, does turn up.
        sawTop |= value == 2;
        float f = random.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        glm::vec3 ball = random.InsideUnitSphere();
        ASSERT_LE(glm::length(ball), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawTop);
    // An empty range returns its bound.
    EXPECT_EQ(random.Range(5, 5), 5);

    Random a(7);
    Random b(7);
    for (int i = 0; i < 100; ++i)
    {
        // Separate generators with equal seeds must agree draw by draw.
        ASSERT_EQ(a.NextUInt(), b.NextUInt());
    }
}

} // namespace
