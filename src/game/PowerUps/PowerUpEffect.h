#pragma once
// The visible sign of a power-up on its character (the shield's bubble, the booster's glow): made
// from its template under the character once (ahead of time with Prepare, else on first use), then
// shown and hidden, so that uses during a match create nothing.

#include "engine/core/Ref.h"

namespace Engine
{
class SceneObject;
class Template;
class Transform;
} // namespace Engine

namespace Game::PowerUps
{

class PowerUpEffect
{
public:
    void SetTemplate(const Engine::Template* effectTemplate) { m_Template = effectTemplate; }
    // Takes the template registered at this path unless one is set already.
    void LoadTemplate(const char* path);
    // The effect object while shown; none when hidden or never made.
    Engine::SceneObject* Object() const;

    // Makes the object under parent now, hidden, so the first Show only switches it on.
    void Prepare(Engine::Transform& parent);
    void Show(Engine::Transform& parent);
    void Hide();

private:
    const Engine::Template* m_Template = nullptr;
    Engine::Ref<Engine::SceneObject> m_Object;
};

} // namespace Game::PowerUps
