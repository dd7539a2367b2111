#pragma once
// The menu's picture of the player: the worn skin's model, turning when dragged, rebuilt every
// time the menu shows it so that a skin chosen in the shop meanwhile is the one shown.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class CharacterSkin;

namespace Engine
{
class AnimatorController;
class SceneObject;
class Transform;
} // namespace Engine

namespace Framework::Skins
{
class SkinData;
}

namespace Framework::UI
{

class UICurrentSkin : public Engine::Component
{
public:
    UICurrentSkin() = default;
    UICurrentSkin(Engine::Transform* container, const Engine::AnimatorController* skinAnimator);

    Engine::Transform* Container() const;
    // Shows the saved skin (none when its data is gone) played by the menu's animator.
    void Refresh();
    // Empties the container at once and builds skin's model there; nullptr when skin is absent.
    virtual CharacterSkin* SetSkinInContainer(const Skins::SkinData* skin);
    static void SetUILayer(Engine::SceneObject& object);

protected:
    void OnEnable() override { Refresh(); }

private:
    const Engine::AnimatorController* m_SkinAnimator = nullptr;
    Engine::Ref<Engine::SceneObject> m_Container;
};

} // namespace Framework::UI
