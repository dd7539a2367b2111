#pragma once
// One entry of the shop's skin list: icon, name, price tag while not bought, a marker while worn.
// A tap wears a bought skin, buys one the balance covers, and otherwise says no (shakes) and
// previews it with the shared buy button.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class SceneObject;
class UIButton;
class UIImage;
class UIText;
} // namespace Engine

namespace Framework::Skins
{
class SkinData;
}

namespace Framework::UI::Shop
{

class UIShopWindow;

class UISkinShopScrollItem : public Engine::Component
{
public:
    struct Parts
    {
        Engine::UIImage* IconImage = nullptr;
        Engine::UIImage* BackgroundImage = nullptr;
        Engine::UIText* PriceText = nullptr;
        Engine::SceneObject* PriceObject = nullptr;
        Engine::SceneObject* SelectedObject = nullptr;
        Engine::UIText* NameText = nullptr;
    };

    UISkinShopScrollItem() = default;
    UISkinShopScrollItem(const Parts& parts, UIShopWindow* window);

    Skins::SkinData* Skin() const { return m_Skin; }

    virtual void Initialize(Skins::SkinData* skin);
    // True when the balance covered the price (the skin is then bought and worn).
    virtual bool Buy();
    virtual void Preview();
    virtual void Select();
    virtual void OnClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    UIShopWindow* Window() const;

    Engine::Ref<Engine::UIImage> m_IconImage;
    Engine::Ref<Engine::UIImage> m_BackgroundImage;
    Engine::Ref<Engine::UIText> m_PriceText;
    Engine::Ref<Engine::SceneObject> m_PriceObject;
    Engine::Ref<Engine::SceneObject> m_SelectedObject;
    Engine::Ref<Engine::UIText> m_NameText;
    // A catalogue asset: it lives as long as the run's resources.
    Skins::SkinData* m_Skin = nullptr;
    Engine::Ref<Engine::UIButton> m_Button;
    Engine::Ref<UIShopWindow> m_Window;
};

} // namespace Framework::UI::Shop
