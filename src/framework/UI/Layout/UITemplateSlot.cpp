/*
 * Makes a widget and, when the resources hold a template at the given path, instantiates a copy of
 * it under that widget.
 */
#include "framework/UI/Layout/UITemplateSlot.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/Layout/UIFactory.h"

namespace Framework::UI
{

Engine::SceneObject& UITemplateSlot::Build(Engine::Transform& parent, std::string_view name,
                                           const glm::vec2& anchor, const glm::vec2& offset,
                                           const glm::vec2& size, std::string_view path)
{
    Engine::SceneObject& slot = UIFactory::Node(parent, name, anchor, offset, size);
    // The slot is made before the lookup, so the caller gets an object back, placed and sized,
    // whether or not a template is found.
    if (const auto* filling = Engine::Runtime::Current().GetResources().Load<Engine::Template>(path))
    {
        filling->Instantiate(slot.GetTransform());
    }
    return slot;
}

} // namespace Framework::UI
