/*
 * Ties a character's speech event to a bubble hung over it. Attach builds holder and bubble under
 * the character, and enabling or disabling the holder adds or removes its listener on the
 * character's object. An arriving message switches the bubble on and fills it. After each frame
 * the holder turns to the camera and rescales itself, and the bubble, being its child, follows.
 */
#include "framework/Chatting/ChatBubbleHolder.h"

#include "controller/Camera/CameraController.h"
#include "controller/Events/Events.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Chatting/ChatBubble.h"
#include "framework/Chatting/ChatMessage.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Framework::Chatting
{
namespace
{
// A camera this close beside the holder sits inside the character (first person): the bubble would
// fill the view from below, so it is drawn at no size there.
constexpr float InsideDistance = 0.6f;
constexpr float HiddenScale = 1e-4f;
} // namespace

ChatBubbleHolder::ChatBubbleHolder(Engine::SceneObject* character, ChatBubble* bubble)
    : m_Character(character), m_Bubble(bubble)
{
}

// The bubble is built before the holder component is added, because the component takes pointers
// to both character and bubble.
ChatBubbleHolder& ChatBubbleHolder::Attach(Engine::SceneObject& characterRoot, float height)
{
    Engine::SceneObject& holder = Engine::SceneObject::Create("ChatBubbleHolder", characterRoot.GetTransform());
    holder.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    ChatBubble& bubble = ChatBubble::Build(holder.GetTransform());
    return holder.AddComponent<ChatBubbleHolder>(&characterRoot, &bubble);
}

void ChatBubbleHolder::OnCreate()
{
    if (ChatBubble* bubble = m_Bubble.Get())
    {
        // Only the bubble's object is switched off. The holder's stays active, so it keeps its
        // listener and its per-frame turn.
        bubble->Owner().SetActive(false);
    }
    m_Camera = Controller::Camera::CameraController::ViewCamera();
}

void ChatBubbleHolder::OnEnable()
{
    SetListener(true);
}

void ChatBubbleHolder::OnDisable()
{
    SetListener(false);
}

void ChatBubbleHolder::OnFakeChatMessage(ChatMessage* message)
{
    ChatBubble* bubble = m_Bubble.Get();
    if (!bubble || !message)
    {
        return;
    }
    bubble->Owner().SetActive(true);
    bubble->Initialize(*message);
}

void ChatBubbleHolder::OnAfterFrame()
{
    if (!m_Camera)
    {
        // The rig may come after the characters (a test scene, a rig rebuilt between matches).
        m_Camera = Controller::Camera::CameraController::ViewCamera();
    }
    const Engine::Camera* camera = m_Camera.Get();
    if (!camera)
    {
        return;
    }
    // About the vertical axis only, so the bubble stays upright wherever the camera is.
    Engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 level(eye.x - position.x, 0.0f, eye.z - position.z);
    const float beside = glm::length(level);
    // With the camera straight above or below there is no level direction to face, so the last
    // rotation stays.
    if (beside > 1e-4f)
    {
        transform.SetForward(level);
    }
    const float distance = glm::length(eye - position);
    // InsideDistance is tested on the level distance alone: a camera 0.3 m aside and 5 m up still
    // hides the bubble.
    transform.SetLocalScale(glm::vec3(beside < InsideDistance ? HiddenScale : ScaleAt(distance)));
}

// At 4 m the scale is 0.5; at 2 m, 0.25 is raised to 0.3. From 8 to 12 m it is 1, at 18 m 1.5, and
// from 24 m on 2.
float ChatBubbleHolder::ScaleAt(float distance)
{
    if (distance < NearDistance)
    {
        return std::max(distance / NearDistance, MinimumScale);
    }
    return std::clamp(distance / FarDistance, 1.0f, MaximumScale);
}

void ChatBubbleHolder::SetListener(bool add)
{
    const Engine::SceneObject* character = m_Character.Get();
    if (!character)
    {
        return;
    }
    auto action = Kitbase::Action<ChatMessage*>::Bind(this, &ChatBubbleHolder::OnFakeChatMessage, "OnFakeChatMessage");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*character, Events::OnFakeChatMessage, action);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*character, Events::OnFakeChatMessage, action);
    }
}

} // namespace Framework::Chatting
