#include "game/PowerUps/PowerUpEffect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Game::PowerUps
{

Engine::SceneObject* PowerUpEffect::Object() const
{
    Engine::SceneObject* object = m_Object.Get();
    return object && object->ActiveSelf() ? object : nullptr;
}

void PowerUpEffect::Show(Engine::Transform& parent)
{
    if (Engine::SceneObject* object = m_Object.Get())
    {
        object->SetActive(true);
        return;
    }
    if (m_Template && m_Template->Valid())
    {
        m_Object = &m_Template->Instantiate(parent);
    }
}

void PowerUpEffect::Hide()
{
    if (Engine::SceneObject* object = m_Object.Get())
    {
        object->SetActive(false);
    }
}

} // namespace Game::PowerUps
