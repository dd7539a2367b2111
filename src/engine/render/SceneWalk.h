#pragma once
// Visits every active object of the loaded scenes in scene and hierarchy order, without allocating:
// the render system's per-frame collection and the main-camera lookup use it.

#include "engine/runtime/Runtime.h"

namespace Engine
{

class SceneWalk
{
public:
    // visit(SceneObject&) returns false to stop the walk.
    template <class Visit> static void ActiveObjects(Runtime& runtime, Visit&& visit)
    {
        for (const auto& scene : runtime.Scenes().AllScenes())
        {
            for (SceneObject* root : scene->RootObjects())
            {
                if (!Walk(*root, visit))
                {
                    return;
                }
            }
        }
    }

private:
    template <class Visit> static bool Walk(SceneObject& object, Visit& visit)
    {
        if (!object.ActiveInHierarchy())
        {
            return true;
        }
        if (!visit(object))
        {
            return false;
        }
        for (Transform* child : object.GetTransform().Children())
        {
            if (!Walk(child->Owner(), visit))
            {
                return false;
            }
        }
        return true;
    }
};

} // namespace Engine
