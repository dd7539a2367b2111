#include "kitbase/Pool/TransformExtensions.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace Kitbase
{

void TransformExtensions::DestroyChildren(Engine::Transform& parent)
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (Engine::Transform* child : parent.Children())
    {
        runtime.Destroy(child->Owner());
    }
}

void TransformExtensions::DestroyChildrenImmediate(Engine::Transform& parent)
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    while (parent.ChildCount() > 0)
    {
        const int before = parent.ChildCount();
        runtime.DestroyImmediate(parent.GetChild(0)->Owner());
        if (parent.ChildCount() >= before)
        {
            break; // a child that cannot go now (its hook is running) must not spin this loop
        }
    }
}

} // namespace Kitbase
