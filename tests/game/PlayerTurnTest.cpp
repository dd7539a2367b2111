// The shipped player in third person turns about when the stick is pulled back: quickly, as players
// of the genre expect (a tenth to a fifth of a second), on a tight arc rather than a wide loop.

#include "support/GameFixture.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/MovementTypes/ThirdPerson.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/Templates/GameTemplates.h"

#include <algorithm>
#include <cmath>

namespace
{

class PlayerTurnTest : public Tests::GameFixture
{
};

TEST_F(PlayerTurnTest, ThePlayerTurnsAboutInAFifthOfASecondOnATightArc)
{
    Engine::ScriptedInput& input = Runtime().AddSystem<Engine::Input>().AddScripted();
    Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));
    const Engine::Template* body = Runtime().GetResources().Load<Engine::Template>(GameTemplates::PlayerCharacter);
    ASSERT_NE(body, nullptr);
    Engine::SceneObject& player = body->Instantiate({0.0f, 0.0f, -40.0f}, Engine::Math::Identity);
    auto* locomotion = player.GetComponent<CharacterLocomotion>();
    ASSERT_NE(locomotion, nullptr);
    // No camera here: the third-person stick is read in world axes.
    locomotion->SetMovementType<Controller::Character::MovementTypes::ThirdPerson>();
    input.SetAxis("Vertical", 1.0f);
    for (int i = 0; i < 75; ++i)
    {
        Runtime().RunFrame(0.02);
    }
    ASSERT_GT(locomotion->Position().z, -36.0f) << "running along +z";
    input.SetAxis("Vertical", -1.0f);
    const glm::vec3 start = locomotion->Position();
    float sideways = 0.0f;
    int steps = 0;
    // Turned about once the heading is within 20 degrees of the way back.
    while (steps < 100 && std::abs(Engine::Math::DeltaAngle(Engine::Math::Yaw(locomotion->Rotation()), 180.0f)) > 20.0f)
    {
        Runtime().RunFrame(0.02);
        ++steps;
        sideways = std::max(sideways, std::abs(locomotion->Position().x - start.x));
    }
    const float seconds = static_cast<float>(steps) * 0.02f;
    EXPECT_GE(seconds, 0.1f);
    EXPECT_LE(seconds, 0.2f);
    EXPECT_LT(sideways, 0.8f);
}

} // namespace
