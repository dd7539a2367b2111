#pragma once
// Puts a skin on its character: hangs it under the skin parent, folds its rig into the character's
// animator and announces the change. The previous skin is left for the caller to dispose of.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class AnimatorMonitor;
class BaseCharacter;
class CharacterSkin;

namespace Engine
{
class Transform;
}

class CharacterSkinHandler : public Engine::Component
{
public:
    CharacterSkin* CurrentSkin() const { return m_CurrentSkin.Get(); }
    // The object the skin hangs under.
    Engine::Transform* SkinParent() const;
    void SetSkinParent(Engine::Transform* parent);
    // Where a skin is hung: the skin parent, or this handler's own object when none is set.
    Engine::Transform& SkinHolder() const;
    void SetSkin(CharacterSkin* skin);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Ref<CharacterSkin> m_CurrentSkin;
    Engine::Ref<Engine::SceneObject> m_SkinParent;
    Engine::Ref<AnimatorMonitor> m_AnimatorMonitor;
    Engine::Ref<BaseCharacter> m_Character;
};
