/*
 * Puts the saved skin's model into a container each time the component is enabled: Refresh looks
 * the skin up in the catalogue and hands it to SetSkinInContainer, which leaves the building to
 * the shop page's code.
 */
#include "framework/UI/Menu/UICurrentSkin.h"

#include "controller/Character/Skins/CharacterSkin.h"
#include "engine/scene/SceneObject.h"
#include "framework/Core/SaveManager.h"
#include "framework/Skins/SkinManager.h"
#include "framework/UI/Shop/UIShopPage.h"

namespace Framework::UI
{

// The container is kept as a reference to its owner, which Container turns back into a transform.
// The animator is a plain pointer, so it has to outlive this component.
UICurrentSkin::UICurrentSkin(Engine::Transform* container, const Engine::AnimatorController* skinAnimator)
    : m_SkinAnimator(skinAnimator), m_Container(container ? &container->Owner() : nullptr)
{
}

Engine::Transform* UICurrentSkin::Container() const
{
    Engine::SceneObject* container = m_Container.Get();
    return container ? &container->GetTransform() : nullptr;
}

void UICurrentSkin::Refresh()
{
    SkinManager* catalogue = SkinManager::Instance();
    // Without a catalogue a null skin still goes through, so the old model is cleared instead of
    // staying.
    SetSkinInContainer(catalogue ? catalogue->GetSkinData(SaveManager::SavedPlayerSkin()) : nullptr);
}

CharacterSkin* UICurrentSkin::SetSkinInContainer(const Skins::SkinData* skin)
{
    Engine::Transform* container = Container();
    return container ? Shop::UIShopPage::ShowSkin(*container, skin, m_SkinAnimator) : nullptr;
}

void UICurrentSkin::SetUILayer(Engine::SceneObject& object)
{
    Shop::UIShopPage::SetUILayer(object);
}

} // namespace Framework::UI
