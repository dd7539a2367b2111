/*
 * Passes creation, activation and attaching on to the current runtime, and handles layers itself,
 * reporting a changed layer through the transform.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace Engine
{

SceneObject::SceneObject(std::string name, Scene* scene) : m_Name(std::move(name)), m_Scene(scene), m_Transform(*this)
{
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name)
{
    return Runtime::Current().CreateObject(std::move(name));
}

SceneObject& SceneObject::Create(std::string name, Transform& parent)
{
    return Runtime::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("A layer must be between 0 and 31, not " + std::to_string(layer) + " (" + m_Name + ")");
        // Layer 40 becomes 31 and layer -2 becomes 0, and the clamped value is then applied as
        // usual.
        layer = layer < 0 ? 0 : 31;
    }
    // Setting the layer it already has reports no change.
    if (m_Layer != layer)
    {
        m_Layer = layer;
        m_Transform.ReportChange();
    }
}

void SceneObject::SetLayerRecursively(int layer)
{
    SetLayer(layer);
    // Inactive children are included, since the walk does not look at active flags.
    for (Transform* child : m_Transform.Children())
    {
        child->Owner().SetLayerRecursively(layer);
    }
}

void SceneObject::SetActive(bool active)
{
    Runtime::Current().SetActive(*this, active);
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Runtime::Current().Attach(*this, std::move(component));
}

} // namespace Engine
