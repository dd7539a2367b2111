// The "no" shake of a widget: it turns in the screen's plane only, and after its half second the
// widget stands exactly upright; a shake started during another first ends the earlier one.

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/UIManager.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace
{

TEST(UIShakeTest, AShakeTurnsInThePlaneAndEndsUpright)
{
    Kitbase::KitbaseDomain::Reset();
    {
        Engine::Runtime runtime;
        Engine::SceneObject& root = Engine::SceneObject::Create("UI");
        root.AddComponent<Engine::Canvas>();
        Engine::SceneObject& counter = Engine::SceneObject::Create("Counter", root.GetTransform());
        counter.AddComponent<Engine::RectTransform>();
        Engine::Transform& target = counter.GetTransform();
        const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);

        Framework::UIManager::DoShake(target);
        bool turned = false;
        for (int frame = 0; frame < 15; ++frame)
        {
            runtime.RunFrame(1.0 / 60.0);
            const glm::vec3 angles = glm::eulerAngles(target.LocalRotation());
            EXPECT_NEAR(angles.x, 0.0f, 1e-4f);
            EXPECT_NEAR(angles.y, 0.0f, 1e-4f);
            turned = turned || std::abs(angles.z) > 1e-3f;
        }
        EXPECT_TRUE(turned);
        // Again, a quarter second in: the first shake snaps to its end and a new half second begins.
        Framework::UIManager::DoShake(target);
        for (int frame = 0; frame < 28; ++frame)
        {
            runtime.RunFrame(1.0 / 60.0);
        }
        EXPECT_NE(target.LocalRotation(), upright) << "the second shake is still going";
        for (int frame = 0; frame < 4; ++frame)
        {
            runtime.RunFrame(1.0 / 60.0);
        }
        EXPECT_EQ(target.LocalRotation(), upright);
    }
    Kitbase::KitbaseDomain::Reset();
}

} // namespace
