#pragma once
// The fake nickname floating above a bot: white text on a dark tile, turned about the vertical axis
// to face the main camera after each frame, gone while the bot is dead.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{
class Camera;
class SceneObject;
class SpriteRenderer;
class TextLabel3D;
} // namespace Engine

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Framework
{

class NpcNickname final : public Engine::Component
{
public:
    // Sized to be read from about 10 m: a line of text is about 0.29 m high.
    static constexpr int FontSize = 48;
    static constexpr float CharacterSize = 0.06f;
    // Closer to the camera than this the label shrinks with the distance, down to MinimumScale.
    static constexpr float FullSizeDistance = 8.0f;
    static constexpr float MinimumScale = 0.3f;

    NpcNickname() = default;
    NpcNickname(Engine::TextLabel3D* text, Framework::Character::FrameworkCharacter* character,
                Engine::SpriteRenderer* backing = nullptr);

    // Makes the label object under botRoot, height metres above it, showing character's name.
    static NpcNickname& Attach(Engine::SceneObject& botRoot,
                               Framework::Character::FrameworkCharacter& character, float height);

    Engine::TextLabel3D* Text() const { return m_Text.Get(); }
    Framework::Character::FrameworkCharacter* FrameworkCharacter() const
    {
        return m_FrameworkCharacter.Get();
    }
    Engine::Camera* Camera() const { return m_Camera.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void OnCharacterRevive();
    void SetListeners(bool add);
    // The tile behind the text, as wide as the text it backs.
    void FitBacking();

    Engine::Ref<Engine::TextLabel3D> m_Text;
    Engine::Ref<Framework::Character::FrameworkCharacter> m_FrameworkCharacter;
    Engine::Ref<Engine::SpriteRenderer> m_Backing;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::SceneObject> m_Bot;
};

} // namespace Framework
