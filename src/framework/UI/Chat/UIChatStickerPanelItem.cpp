/*
 * Builds a sticker cell and turns its clicks into sends. Build makes the object tree and gives the
 * button and image to the component, then Initialize supplies the panel and the sticker. Until
 * both are set, a click does nothing.
 */
#include "framework/UI/Chat/UIChatStickerPanelItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/UI/Chat/UIChatStickerPanel.h"
#include "framework/UI/Layout/UIFactory.h"

namespace Framework::UI
{

UIChatStickerPanelItem::UIChatStickerPanelItem(Engine::UIButton* button, Engine::UIImage* image)
    : m_Button(button), m_StickerImage(image)
{
}

UIChatStickerPanelItem& UIChatStickerPanelItem::Build(Engine::Transform& content)
{
    Engine::SceneObject& item = UIFactory::Node(content, "Sticker", {0.0f, 1.0f}, {0.0f, 0.0f}, {72.0f, 72.0f});
    // A clear hit area: the picture itself lets pointers through to it.
    item.AddComponent<Engine::UIImage>().SetColour({1.0f, 1.0f, 1.0f, 0.0f});
    Engine::UIButton& button = item.AddComponent<Engine::UIButton>();
    button.SetNavigable(false);
    Engine::SceneObject& picture = UIFactory::Node(item.GetTransform(), "Picture");
    Engine::UIImage& image = picture.AddComponent<Engine::UIImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    // Added last because the constructor takes the addresses of the button and the picture, so
    // both must exist by now.
    return item.AddComponent<UIChatStickerPanelItem>(&button, &image);
}

void UIChatStickerPanelItem::OnCreate()
{
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UIChatStickerPanelItem::OnClickButton);
    }
}

void UIChatStickerPanelItem::OnDestroy()
{
    if (Engine::UIButton* button = m_Button.Get())
    {
        // Must name the same object and method as the AddListener call in OnCreate, so that this
        // registration is the one removed.
        button->OnClick().RemoveListener(this, &UIChatStickerPanelItem::OnClickButton);
    }
}

void UIChatStickerPanelItem::Initialize(UIChatStickerPanel* panel, const Chatting::ChatSticker* sticker)
{
    m_Panel = panel;
    m_Sticker = sticker;
    if (Engine::UIImage* image = m_StickerImage.Get())
    {
        // A null sticker clears the picture, so a cell that is set up again does not keep showing
        // its former sticker.
        image->SetSprite(sticker ? sticker->Picture() : nullptr);
    }
}

void UIChatStickerPanelItem::OnClickButton()
{
    // The sticker is dereferenced below, so it is checked along with the panel.
    if (UIChatStickerPanel* panel = m_Panel.Get(); panel && m_Sticker)
    {
        panel->SendSticker(*m_Sticker);
    }
}

} // namespace Framework::UI
