// The shipped player's jump from flat ground, standing: about 1.2 m high and a little over half a
// second in the air, with a quicker fall than rise, so that it reads as a jump and not a hop.

#include "support/GameFixture.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/Templates/GameTemplates.h"

#include <algorithm>
#include <cstdio>

namespace
{

// Drops the player's template onto a bare floor, lets it settle, starts the jump ability directly
// and follows the height step by step until the landing. Time is counted in fixed steps of 0.02 s,
// so the rise and the air time come from step numbers and not from a clock. The height is measured
// from where the player stood before the jump.
class PlayerJumpTest : public Tests::GameFixture
{
};

TEST_F(PlayerJumpTest, TheJumpIsAboutOnePointTwoMetresHighAndHalfASecondLongFallingFasterThanItRises)
{
    Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
    // The box is 1 high, so its top lies at y = 0, where the player is placed.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));
    const Engine::Template* body = Runtime().GetResources().Load<Engine::Template>(GameTemplates::PlayerCharacter);
    ASSERT_NE(body, nullptr);
    Engine::SceneObject& player = body->Instantiate({0.0f, 0.0f, 0.0f}, Engine::Math::Identity);
    auto* locomotion = player.GetComponent<CharacterLocomotion>();
    auto* abilities = player.GetComponent<CharacterAbilities>();
    ASSERT_NE(locomotion, nullptr);
    ASSERT_NE(abilities, nullptr);
    // Half a second to settle: the jump needs a grounded player, and its height needs a steady
    // start level.
    for (int i = 0; i < 25; ++i)
    {
        Runtime().RunFrame(0.02);
    }
    ASSERT_TRUE(locomotion->IsGrounded());
    const float ground = locomotion->Position().y;
    ASSERT_TRUE(abilities->TryStartAbility<Jump>());
    float apex = 0.0f;
    int apexStep = 0;
    int step = 0;
    // The player may still count as grounded in the first steps after the start. Without this flag
    // such a step would be taken for the landing.
    bool left = false;
    while (step < 200)
    {
        Runtime().RunFrame(0.02);
        ++step;
        const float height = locomotion->Position().y - ground;
        // Only a strictly greater height counts, so apexStep is the first step at the top.
        if (height > apex)
        {
            apex = height;
            apexStep = step;
        }
        left = left || !locomotion->IsGrounded();
        if (left && locomotion->IsGrounded())
        {
            break;
        }
    }
    const float rise = static_cast<float>(apexStep) * 0.02f;
    // If the apex came at step 17 and the landing at step 31, the rise would be 0.34 s, the air
    // time 0.62 s and the fall 0.28 s.
    const float air = static_cast<float>(step) * 0.02f;
    std::printf("jump: apex %.2f m, rise %.2f s, fall %.2f s, air %.2f s\n", apex, rise, air - rise, air);
    EXPECT_NEAR(apex, 1.22f, 0.1f);
    EXPECT_GE(air, 0.55f);
    EXPECT_LE(air, 0.7f);
    EXPECT_LT(air - rise, rise);
}

} // namespace
