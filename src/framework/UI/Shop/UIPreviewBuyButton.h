#pragma once
// The one buy button the skin pages share: shown with the price of the skin being previewed, it
// repeats the purchase attempt for that skin.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine
{
class UIButton;
class UIText;
} // namespace Engine

namespace Framework::UI::Shop
{

class UIPreviewBuyButton : public Engine::Component
{
public:
    UIPreviewBuyButton() = default;
    UIPreviewBuyButton(Engine::UIButton* button, Engine::UIText* priceText);

    Engine::UIButton* Button() const { return m_Button.Get(); }
    void SetActive(bool active);
    // A plain decimal number.
    void SetPrice(int32_t price);

private:
    Engine::Ref<Engine::UIButton> m_Button;
    Engine::Ref<Engine::UIText> m_PriceText;
};

} // namespace Framework::UI::Shop
