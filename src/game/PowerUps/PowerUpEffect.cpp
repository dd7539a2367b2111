/*
 * Keeps at most one live effect object and switches it on and off instead of making and destroying
 * it. A template must be set or loaded before Prepare or Show, since without a valid one neither
 * can make the object.
 */
#include "game/PowerUps/PowerUpEffect.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Game::PowerUps
{

Engine::SceneObject* PowerUpEffect::Object() const
{
    Engine::SceneObject* object = m_Object.Get();
    return object && object->ActiveSelf() ? object : nullptr;
}

void PowerUpEffect::LoadTemplate(const char* path)
{
    if (!m_Template)
    {
        m_Template = Engine::Runtime::Current().GetResources().Load<Engine::Template>(path);
    }
}

void PowerUpEffect::Show(Engine::Transform& parent)
{
    if (Engine::SceneObject* object = m_Object.Get())
    {
        // An object made earlier stays under its first parent; the parent argument counts only
        // when the object is made below.
        object->SetActive(true);
        return;
    }
    if (m_Template && m_Template->Valid())
    {
        m_Object = &m_Template->Instantiate(parent);
    }
}

void PowerUpEffect::Prepare(Engine::Transform& parent)
{
    // Leaves an existing object alone, so a repeated Prepare neither makes a second one nor hides
    // one that is being shown.
    if (m_Object.Get() || !m_Template || !m_Template->Valid())
    {
        return;
    }
    m_Object = &m_Template->Instantiate(parent);
    m_Object->SetActive(false);
}

void PowerUpEffect::Hide()
{
    if (Engine::SceneObject* object = m_Object.Get())
    {
        object->SetActive(false);
    }
}

} // namespace Game::PowerUps
