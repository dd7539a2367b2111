/*
 * Holds a buy button and its price label, letting other code show, hide and price it; clicks are
 * not handled here.
 */
#include "framework/UI/Shop/UIPreviewBuyButton.h"

#include "engine/ui/UIButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

#include <string>

namespace Framework::UI::Shop
{

UIPreviewBuyButton::UIPreviewBuyButton(Engine::UIButton* button, Engine::UIText* priceText)
    : m_Button(button), m_PriceText(priceText)
{
}

void UIPreviewBuyButton::SetActive(bool active)
{
    Owner().SetActive(active);
}

// Without a price label the call does nothing.
void UIPreviewBuyButton::SetPrice(int32_t price)
{
    if (Engine::UIText* text = m_PriceText.Get())
    {
        text->SetText(std::to_string(price));
    }
}

} // namespace Framework::UI::Shop
