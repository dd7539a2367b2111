/*
 * Builds and runs a name label as a child of a bot. Attach creates the label with its text, a tile
 * as the label's child, and this component. OnCreate looks for the camera and subscribes to the
 * bot's death and revive events, OnStart fills in the name and sizes the tile, and OnAfterFrame
 * turns and scales the label. Death and revive switch the label's object off and on; the
 * subscription lasts until OnDestroy, so that a revive can reach a label that is switched off.
 */
#include "framework/Nicknames/NpcNickname.h"

#include <algorithm>

#include "controller/Camera/CameraController.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Character/FrameworkCharacter.h"
#include "kitbase/Events/EventHandler.h"

#include <glm/geometric.hpp>

namespace Framework
{
namespace
{
const glm::vec4 TextColour{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 BackingColour{0.05f, 0.05f, 0.08f, 0.55f};
// Room around the text on the tile, in font pixels.
constexpr float BackingPadding = 10.0f;
// The tile sits this far behind the text, so that it sorts behind it.
constexpr float BackingDepth = 0.02f;
} // namespace

NpcNickname::NpcNickname(Engine::TextLabel3D* text, Character::FrameworkCharacter* character,
                         Engine::SpriteRenderer* backing)
    : m_Text(text), m_FrameworkCharacter(character), m_Backing(backing)
{
}

NpcNickname& NpcNickname::Attach(Engine::SceneObject& botRoot, Character::FrameworkCharacter& character,
                                 float height)
{
    Engine::SceneObject& label = Engine::SceneObject::Create("Nickname", botRoot.GetTransform());
    label.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    auto& text = label.AddComponent<Engine::TextLabel3D>();
    text.SetFacing(Engine::Facing::Transform);
    text.SetColour(TextColour);
    text.SetFontSize(FontSize);
    text.SetCharacterSize(CharacterSize);
    text.SetAnchor(Engine::TextAnchor::MiddleCenter);

    Engine::SceneObject& tile = Engine::SceneObject::Create("Backing", label.GetTransform());
    // Backwards along the label's own z, since OnAfterFrame points its forward at the camera. The
    // gap shares the label's scale: 0.02 shrinks to 0.006 at MinimumScale.
    tile.GetTransform().SetLocalPosition({0.0f, 0.0f, -BackingDepth});
    auto& backing = tile.AddComponent<Engine::SpriteRenderer>();
    backing.SetFacing(Engine::Facing::Transform);
    backing.SetColour(BackingColour);
    // No size until OnStart has the text and FitBacking can measure it.
    backing.SetSize({0.0f, 0.0f});
    return label.AddComponent<NpcNickname>(&text, &character, &backing);
}

void NpcNickname::OnCreate()
{
    m_Camera = Controller::Camera::CameraController::ViewCamera();
    if (Character::FrameworkCharacter* character = m_FrameworkCharacter.Get())
    {
        // Kept so that OnDestroy unsubscribes from the same object. Without a character there is
        // no bot, and SetListeners does nothing.
        m_Bot = &character->Owner();
    }
    SetListeners(true);
}

void NpcNickname::OnStart()
{
    // The name is final by now: the spawner may have replaced the one drawn at creation.
    if (Character::FrameworkCharacter* character = m_FrameworkCharacter.Get(); character && m_Text)
    {
        m_Text->SetText(character->FakeNickname().Nickname());
        FitBacking();
    }
    // A second try, for a camera that was not there at creation. There is no later one: without a
    // camera OnAfterFrame leaves the label as it is.
    if (!m_Camera)
    {
        m_Camera = Controller::Camera::CameraController::ViewCamera();
    }
}

void NpcNickname::OnAfterFrame()
{
    const Engine::Camera* camera = m_Camera.Get();
    if (!camera)
    {
        return;
    }
    // Level with the label, so that it stays upright whether the camera is above or below it.
    Engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    glm::vec3 target = camera->GetTransform().Position();
    target.y = position.y;
    const glm::vec3 toCamera = target - position;
    // With the camera straight above or below, the levelled vector has no length and gives no
    // direction, so the label keeps its last facing. The limit is on the squared length, about
    // 0.0001 in distance.
    if (glm::dot(toCamera, toCamera) > 1e-8f)
    {
        transform.SetForward(toCamera);
    }
    // A bot right beside the camera would fill the view with its name: near labels shrink.
    const float distance = glm::length(camera->GetTransform().Position() - position);
    // Uses the full distance, height included: 4 m gives 0.5, 2 m would give 0.25 and is held at
    // 0.3, and from 8 m on the scale is 1.
    transform.SetLocalScale(glm::vec3(std::clamp(distance / FullSizeDistance, MinimumScale, 1.0f)));
}

void NpcNickname::OnDestroy()
{
    SetListeners(false);
}

void NpcNickname::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    Owner().SetActive(false);
}

void NpcNickname::OnCharacterRevive()
{
    Owner().SetActive(true);
}

void NpcNickname::SetListeners(bool add)
{
    Engine::SceneObject* bot = m_Bot.Get();
    if (!bot)
    {
        return;
    }
    // Both actions are bound alike for adding and removing, so that Unsubscribe is given the same
    // target, method and name as Subscribe was.
    auto death = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(
        this, &NpcNickname::OnCharacterDeath, "OnCharacterDeath");
    auto revive = Kitbase::Action<>::Bind(this, &NpcNickname::OnCharacterRevive, "OnCharacterRevive");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*bot, CharacterEvents::OnCharacterDeath, death);
        Kitbase::EventHandler::Subscribe(*bot, CharacterEvents::OnCharacterRevive, revive);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*bot, CharacterEvents::OnCharacterDeath, death);
        Kitbase::EventHandler::Unsubscribe(*bot, CharacterEvents::OnCharacterRevive, revive);
    }
}

void NpcNickname::FitBacking()
{
    Engine::SpriteRenderer* backing = m_Backing.Get();
    if (!backing)
    {
        return;
    }
    // The caller must have checked m_Text, as OnStart does; only the tile may be absent here.
    const Engine::TextLabel3D& text = *m_Text;
    const float size = static_cast<float>(text.FontSize());
    const glm::vec2 pixels = text.GetFont().Measure(text.Text(), size);
    // The tile's size is in its own object's units, which share the label's scale.
    const float units = text.CharacterSize() * 0.1f;
    // Padding is 10 pixels on each side but 5 above and below. With units at 0.006, a text of 200
    // by 48 pixels gets a tile of 1.32 by 0.348.
    backing->SetSize({(pixels.x + 2.0f * BackingPadding) * units, (pixels.y + BackingPadding) * units});
}

} // namespace Framework
