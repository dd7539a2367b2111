/*
 * Keeps one instance of a prop and switches it on and off instead of building it again. Show and
 * Prepare go through Make only while no instance is held, so a different template passed later
 * still yields the first prop.
 */
#include "game/Character/Abilities/HeldProp.h"

#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

Engine::SceneObject& HeldProp::Show(const Engine::Template& prop)
{
    if (Engine::SceneObject* kept = m_Object.Get())
    {
        kept->SetActive(true);
        return *kept;
    }
    return Make(prop);
}

void HeldProp::Prepare(const Engine::Template& prop)
{
    if (!m_Object.Get())
    {
        Make(prop).SetActive(false);
    }
}

Engine::SceneObject& HeldProp::Make(const Engine::Template& prop)
{
    Engine::SceneObject& made = prop.Instantiate();
    // Read before Place first overwrites the rotation; read afterwards, it would already contain
    // the holder's facing.
    m_Rotation = made.GetTransform().LocalRotation();
    m_Object = &made;
    return made;
}

void HeldProp::Hide()
{
    if (Engine::SceneObject* object = m_Object.Get())
    {
        object->SetActive(false);
    }
}

// Does nothing while the prop is hidden, so it has to follow Show.
void HeldProp::Place(const Engine::Transform& holder)
{
    Engine::SceneObject* object = Shown();
    if (!object)
    {
        return;
    }
    const Engine::SceneObject* hand = m_Hand.Get();
    const glm::vec3 position = hand ? hand->GetTransform().Position() : holder.Position();
    // The template's turn is applied first, then the holder's facing turns the result.
    object->GetTransform().SetPositionAndRotation(position,
                                                  Engine::Math::LookRotation(holder.Forward()) * m_Rotation);
}

Engine::SceneObject* HeldProp::Shown() const
{
    Engine::SceneObject* object = m_Object.Get();
    return object && object->ActiveSelf() ? object : nullptr;
}

void HeldProp::Destroy()
{
    if (Engine::SceneObject* object = m_Object.Get())
    {
        Engine::Runtime::Current().Destroy(*object);
    }
}
