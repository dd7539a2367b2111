#pragma once
// Marks a part of a character's body that only a third-person view shows: it is hidden while the
// local camera looks in first person.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class ThirdPersonObject : public Engine::Component
{
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnPerspectiveChanged(bool firstPerson);

    // The object whose renderer is shown or hidden (this one).
    Engine::Ref<Engine::SceneObject> m_SkinnedMeshRenderer;
    Engine::Ref<Engine::SceneObject> m_CharacterObject;
};
