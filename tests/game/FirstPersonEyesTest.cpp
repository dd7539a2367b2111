// The first-person camera sits at the eyes of the shipped characters: at the head bone plus the
// rig's anchor offset, wherever the character's visual stands on its body.

#include "support/GameFixture.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/CharacterBones.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/Templates/GameTemplates.h"

#include <glm/geometric.hpp>

namespace
{

using Controller::Camera::CameraController;
using Controller::Camera::FirstPerson;

// Each case builds its own character, attaches the shared camera rig to it, and compares the rig's
// position with one worked out from the head bone.
class FirstPersonEyesTest : public Tests::GameFixture
{
};

TEST_F(FirstPersonEyesTest, TheCameraSitsAtTheHeadBoneOfTheShippedCharacters)
{
    struct Case
    {
        const char* Template;
        glm::vec3 VisualShift; // moves the visual on the body before the rig attaches
        // Degrees about the vertical axis, added to the visual's own local rotation.
        float VisualTurn;
    } cases[] = {
        {GameTemplates::PlayerCharacter, glm::vec3(0.0f), 0.0f},
        {GameTemplates::BotCharacter, glm::vec3(0.0f), 0.0f},
        {GameTemplates::PlayerCharacter, {0.2f, 0.3f, -0.1f}, 30.0f},
    };
    for (const Case& c : cases)
    {
        const Engine::Template* body = Runtime().GetResources().Load<Engine::Template>(c.Template);
        ASSERT_NE(body, nullptr) << c.Template;
        // The body stands off the origin and is turned 40 degrees, so an offset left in local axes
        // or a position taken relative to the body would miss the expected point.
        Engine::SceneObject& character =
            body->Instantiate({2.0f, 1.0f, -3.0f}, Engine::Math::Euler(0.0f, 40.0f, 0.0f));
        auto* locomotion = character.GetComponent<CharacterLocomotion>();
        ASSERT_NE(locomotion, nullptr);
        Engine::Transform& visual = *locomotion->Visual();
        visual.SetLocalPosition(visual.LocalPosition() + c.VisualShift);
        visual.SetLocalRotation(visual.LocalRotation() * Engine::Math::Euler(0.0f, c.VisualTurn, 0.0f));
        const Engine::Transform* head =
            Controller::Camera::CharacterBones::Find(locomotion, Engine::HumanBone::Head);
        ASSERT_NE(head, nullptr) << c.Template;

        CameraController* rig = CameraController::Instance();
        rig->AttachCharacter(locomotion);
        rig->SetViewType<FirstPerson>();
        // The pose is read straight after this call with no frame in between, so attaching,
        // choosing the view and this zero-input move must place the camera by themselves.
        rig->Move(0.0f, 0.0f, glm::vec2(0.0f));
        const auto* view = dynamic_cast<FirstPerson*>(rig->ViewType());
        ASSERT_NE(view, nullptr);
        // The offset is turned by the visual, not by the head bone or the body. In the third case
        // the visual's extra 30 degrees therefore swing the eyes along with it.
        const glm::vec3 eyes = head->Position() + visual.TransformDirection(view->AnchorOffset());
        EXPECT_LT(glm::distance(rig->GetTransform().Position(), eyes), 0.01f)
            << c.Template << " shifted by " << c.VisualShift.y << ": the camera is "
            << rig->GetTransform().Position().y - head->Position().y << " m above the head";

        // The rig is shared by all cases, so it lets go of the character before that is destroyed.
        // The frame then runs before the next case spawns its own.
        rig->AttachCharacter(nullptr);
        Runtime().Destroy(character);
        Frame();
    }
}

} // namespace
