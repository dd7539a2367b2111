#pragma once
// The component on a skin's root: binds the skin to the character wearing it, hides the head and
// shows the overlay arms in first person, and lets power-ups swap the body's material or texture.

#include "controller/Character/Skins/BaseSkin.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

class BaseCharacter;

namespace Engine
{
class Material;
class SkinnedMeshRenderer;
class Texture;
} // namespace Engine

class CharacterSkin : public BaseSkin
{
public:
    // The overlay layer the first-person camera draws on top.
    static constexpr int OverlayLayer = 6;

    BaseCharacter* Character() const { return m_Character.Get(); }
    void Attach(BaseCharacter& character);
    void OnPerspectiveChanged(bool isFirstPerson);
    // nullptr: back to the initial material (the texture showing is kept).
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    // nullptr: back to the initial texture.
    void SetTexture(std::shared_ptr<Engine::Texture> texture);

    Engine::SkinnedMeshRenderer* MeshRenderer() const { return m_MeshRenderer.Get(); }
    const std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>>& OverlayRenderers() const
    {
        return m_OverlaySkinnedMeshRenderers;
    }
    const std::shared_ptr<Engine::Material>& OriginalMaterial() const { return m_OriginalMaterial; }
    const std::shared_ptr<Engine::Texture>& OriginalTexture() const { return m_OriginalTexture; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen(bool add);
    void ShareWithOverlays();

    Engine::Ref<BaseCharacter> m_Character;
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> m_OverlaySkinnedMeshRenderers;
    Engine::Ref<Engine::SkinnedMeshRenderer> m_MeshRenderer;
    std::shared_ptr<Engine::Material> m_OriginalMaterial;
    std::shared_ptr<Engine::Texture> m_OriginalTexture;
    // The copy a given material is shown as; made once and refilled, so an invisibility that comes
    // back costs no allocation.
    std::shared_ptr<Engine::Material> m_ShownCopy;
};
