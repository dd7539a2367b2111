/*
 * Finds a skin's renderers when the component is created, then changes how they look on request.
 * Attach subscribes the skin to its character's perspective event, which moves the overlay
 * renderers between layers and scales the head bone. Material and texture swaps are made on the
 * first renderer and then shared with the overlays, so body and arms match. The initial material
 * and texture are remembered as the state to return to.
 */
#include "controller/Character/Skins/CharacterSkin.h"

#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Utils/LayerManager.h"

void CharacterSkin::OnCreate()
{
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    Owner().GetComponentsInChildren(renderers, true);
    for (Engine::SkinnedMeshRenderer* renderer : renderers)
    {
        // The layer at creation decides what counts as an overlay, so it must be set before this
        // component is added. The list stays valid when OnPerspectiveChanged later moves these
        // renderers to the default layer.
        if (renderer->Layer() == Kitbase::LayerManager::OverlayLayer)
        {
            m_OverlaySkinnedMeshRenderers.emplace_back(renderer);
        }
    }
    if (!renderers.empty())
    {
        // The first renderer stands for the body; SkinBuilder creates the body's before the arms'
        // for this reason.
        m_MeshRenderer = renderers.front();
        m_OriginalMaterial = renderers.front()->SharedMaterial();
        m_OriginalTexture = m_OriginalMaterial->MainTexture();
    }
}

void CharacterSkin::OnDestroy()
{
    Listen(false);
}

void CharacterSkin::Listen(bool add)
{
    BaseCharacter* character = m_Character.Get();
    if (!character)
    {
        return;
    }
    // Bound anew on each call with the same object, method and name; no handle is kept from
    // subscribing to unsubscribing.
    auto action = Kitbase::Action<bool>::Bind(this, &CharacterSkin::OnPerspectiveChanged, "OnPerspectiveChanged");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(character->Owner(), CharacterEvents::OnPerspectiveChanged, action);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(character->Owner(), CharacterEvents::OnPerspectiveChanged, action);
    }
}

void CharacterSkin::Attach(BaseCharacter& character)
{
    // Attaching the same character again would otherwise drop and renew a subscription that
    // already holds.
    if (m_Character.Get() == &character)
    {
        return;
    }
    // Listen works on m_Character, so the old character must be unsubscribed before the field is
    // replaced.
    Listen(false);
    m_Character = &character;
    Listen(true);
}

void CharacterSkin::OnPerspectiveChanged(bool isFirstPerson)
{
    for (const Engine::Ref<Engine::SkinnedMeshRenderer>& overlay : m_OverlaySkinnedMeshRenderers)
    {
        if (Engine::SkinnedMeshRenderer* renderer = overlay.Get())
        {
            renderer->SetLayer(isFirstPerson ? Kitbase::LayerManager::OverlayLayer : Kitbase::LayerManager::DefaultLayer);
        }
    }
    BaseCharacter* character = m_Character.Get();
    AnimatorMonitor* monitor = character ? character->AnimatorMonitor() : nullptr;
    Engine::Animator* animator = monitor ? monitor->Animator() : nullptr;
    if (Engine::Transform* head = animator ? animator->GetBoneTransform(Engine::HumanBone::Head) : nullptr)
    {
        // A zero scale collapses the head, and whatever hangs on its bone, out of the first-person
        // view; one brings it back.
        head->SetLocalScale(glm::vec3(isFirstPerson ? 0.0f : 1.0f));
    }
}

void CharacterSkin::SetMaterial(std::shared_ptr<Engine::Material> material)
{
    Engine::SkinnedMeshRenderer* renderer = m_MeshRenderer.Get();
    if (!renderer || !m_OriginalMaterial)
    {
        return;
    }
    // A frozen (or otherwise retextured) body stays so through a change of material.
    std::shared_ptr<Engine::Texture> showing = renderer->SharedMaterial()->MainTexture();
    std::shared_ptr<Engine::Material> shown = m_OriginalMaterial;
    if (material)
    {
        // The caller's material is copied because the main texture is set on the result below,
        // which must not alter the caller's own.
        if (!m_ShownCopy)
        {
            m_ShownCopy = std::make_shared<Engine::Material>(*material);
        }
        else
        {
            *m_ShownCopy = *material;
        }
        shown = m_ShownCopy;
    }
    // With a null material this writes to the original material itself, which is why the initial
    // texture is kept separately in m_OriginalTexture.
    shown->SetMainTexture(std::move(showing));
    renderer->SetSharedMaterial(std::move(shown));
    ShareWithOverlays();
}

void CharacterSkin::SetTexture(std::shared_ptr<Engine::Texture> texture)
{
    Engine::SkinnedMeshRenderer* renderer = m_MeshRenderer.Get();
    if (!renderer || !m_OriginalMaterial || !m_OriginalTexture)
    {
        return;
    }
    // The renderer's own copy, changed in place: setting it again would copy it at every change.
    Engine::Material& own = renderer->GetMaterial();
    own.SetMainTexture(texture ? std::move(texture) : m_OriginalTexture);
    ShareWithOverlays();
}

void CharacterSkin::ShareWithOverlays()
{
    // The arms are drawn by renderers of their own; an invisible or frozen body has them so too.
    Engine::SkinnedMeshRenderer* renderer = m_MeshRenderer.Get();
    for (const Engine::Ref<Engine::SkinnedMeshRenderer>& overlay : m_OverlaySkinnedMeshRenderers)
    {
        Engine::SkinnedMeshRenderer* other = overlay.Get();
        if (other && other != renderer)
        {
            // The body's renderer is read without a check here: both callers return early when it
            // is gone.
            other->SetSharedMaterial(renderer->SharedMaterial());
        }
    }
}
