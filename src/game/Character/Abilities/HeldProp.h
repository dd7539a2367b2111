#pragma once
// A prop an ability shows in a hand while it lasts (the bat, the fishing rod): made from its
// template ahead of time (Prepare, at spawn) or the first time it is shown, then shown and hidden;
// kept at the hand, facing the holder's forward and turned by the template's own rotation.

#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine
{
class SceneObject;
class Template;
class Transform;
} // namespace Engine

class HeldProp
{
public:
    // The bone object the prop is held at; none puts it at the holder's own position.
    Engine::SceneObject* Hand() const { return m_Hand.Get(); }
    void SetHand(Engine::SceneObject* hand) { m_Hand = hand; }

    // Makes the prop from prop now, hidden, so that the first Show only switches it on.
    void Prepare(const Engine::Template& prop);
    // Shows the prop, made from prop unless made already. Unparented, so it lives in the map's scene
    // and goes with it.
    Engine::SceneObject& Show(const Engine::Template& prop);
    void Hide();
    // Puts the shown prop at the hand, facing holder's forward.
    void Place(const Engine::Transform& holder);
    // The prop while shown; none otherwise.
    Engine::SceneObject* Shown() const;
    // Destroys the prop with its holder.
    void Destroy();

private:
    Engine::SceneObject& Make(const Engine::Template& prop);

    Engine::Ref<Engine::SceneObject> m_Object;
    // The template's own turn, applied on top of the holder's facing.
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::SceneObject> m_Hand;
};
