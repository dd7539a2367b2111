#pragma once
// A look point at the character's head for characters no local camera drives; a locally owned
// character looks through the camera rig instead, so on such a character it removes itself at spawn.

#include "controller/Character/ILookSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class CharacterSkin;
class INetworkCharacter;

namespace Engine
{
class Transform;
}

class LocalLookSource : public Engine::Component, public ILookSource
{
public:
    Engine::SceneObject* SceneObject() const override;
    glm::vec3 GetLookPosition() const override;
    glm::vec3 GetLookDirection() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetListeners(bool add);
    void OnSpawned();
    void OnCharacterSkinChanged(CharacterSkin* skin);
    Engine::Transform& LookTransform() const;

    // The look transform's scene object (the skin's head bone, or this object).
    Engine::Ref<Engine::SceneObject> m_LookTransform;
    Engine::Ref<INetworkCharacter> m_NetworkCharacter;
};
