/*
 * Puts a skin model into a container for display, replacing whatever was there. SetSkinInContainer
 * finds the shop window's player container and hands over to ShowSkin, which empties it, builds
 * the skin, moves it to the UI layer and makes it turnable by dragging. Without a window or
 * container nothing is built and null is returned.
 */
#include "framework/UI/Shop/UIShopPage.h"

#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/Skins/SkinData.h"
#include "framework/UI/Shop/SkinShopRotation.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "kitbase/Utils/LayerManager.h"

namespace Framework::UI::Shop
{

void UIShopPage::SetWindow(UIShopWindow* window)
{
    m_Window = window;
}

void UIShopPage::OnEnable()
{
    Refresh();
}

CharacterSkin* UIShopPage::SetSkinInContainer(const Skins::SkinData* skinData)
{
    UIShopWindow* window = m_Window.Get();
    Engine::Transform* container = window ? window->PlayerSkinContainer() : nullptr;
    return container ? ShowSkin(*container, skinData, nullptr) : nullptr;
}

// Recurses through the whole hierarchy, because the layer is set object by object.
void UIShopPage::SetUILayer(Engine::SceneObject& object)
{
    for (Engine::Transform* child : object.GetTransform().Children())
    {
        SetUILayer(child->Owner());
    }
    object.SetLayer(Kitbase::LayerManager::UILayer);
}

CharacterSkin* UIShopPage::ShowSkin(Engine::Transform& container, const Skins::SkinData* skinData,
                                    const Engine::AnimatorController* controller)
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Destruction has to be immediate: the loop ends only when the child count drops, and always
    // takes child 0.
    while (container.ChildCount() > 0)
    {
        runtime.DestroyImmediate(container.GetChild(0)->Owner());
    }
    if (!skinData)
    {
        return nullptr;
    }
    CharacterSkin& skin = SkinBuilder::Build(skinData->SkinTemplate(), skinData->Name(), &container);
    SetUILayer(skin.Owner());
    if (controller)
    {
        Engine::Animator* animator = skin.GetComponent<Engine::Animator>();
        // An animator the skin already has keeps its avatar; only a newly added one is given the
        // humanoid one.
        if (!animator)
        {
            animator = &skin.Owner().AddComponent<Engine::Animator>();
            animator->SetAvatar(&Engine::Avatar::Humanoid());
        }
        animator->SetController(controller);
    }
    skin.Owner().AddComponent<SkinShopRotation>();
    return &skin;
}

} // namespace Framework::UI::Shop
