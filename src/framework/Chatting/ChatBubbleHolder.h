#pragma once
// Holds a character's chat bubble above its head: shows what the character says ("OnFakeChatMessage"
// on its object) and turns about the vertical axis to face the main camera after each frame.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Camera;
class SceneObject;
} // namespace Engine

namespace Framework::Chatting
{

class ChatBubble;
class ChatMessage;

class ChatBubbleHolder final : public Engine::Component
{
public:
    // Closer to the camera than NearDistance the bubble shrinks with the distance (down to
    // MinimumScale), so the player's own bubble does not fill the view; beyond FarDistance it grows
    // with it (up to MaximumScale), so that a bot far up the map can still be read.
    static constexpr float NearDistance = 8.0f;
    static constexpr float MinimumScale = 0.3f;
    static constexpr float FarDistance = 12.0f;
    static constexpr float MaximumScale = 2.0f;

    // The holder's scale for a camera at distance metres.
    static float ScaleAt(float distance);
    // How far above the top of a character's capsule the tail's tip sits: clear of the name label.
    static constexpr float AboveHead = 0.8f;

    ChatBubbleHolder() = default;
    ChatBubbleHolder(Engine::SceneObject* character, ChatBubble* bubble);

    // Makes the holder and its bubble under characterRoot, the bubble's tail height metres above it.
    static ChatBubbleHolder& Attach(Engine::SceneObject& characterRoot, float height);

    ChatBubble* Bubble() const { return m_Bubble.Get(); }
    void OnFakeChatMessage(ChatMessage* message);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    void SetListener(bool add);

    Engine::Ref<Engine::SceneObject> m_Character;
    Engine::Ref<ChatBubble> m_Bubble;
    Engine::Ref<Engine::Camera> m_Camera;
};

} // namespace Framework::Chatting
