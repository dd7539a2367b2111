/*
 * Fills the sticker panel with one item per usable sticker and passes a chosen sticker on to the
 * chat. The open state is kept nowhere but in the window object's active flag, which UIChat also
 * switches off directly when it shows itself. Opening the panel hides the chat; closing it does
 * not bring the chat back.
 */
#include "framework/UI/Chat/UIChatStickerPanel.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/Core/FrameworkData.h"
#include "framework/UI/Chat/UIChat.h"
#include "framework/UI/Chat/UIChatStickerPanelItem.h"

namespace Framework::UI
{

UIChatStickerPanel::UIChatStickerPanel(UIChat* chat, Engine::UIButton* openClose, Engine::SceneObject* content,
                                       Engine::SceneObject* window)
    : m_ChatUI(chat), m_OpenCloseButton(openClose), m_Content(content), m_Window(window)
{
}

void UIChatStickerPanel::SetChatUI(UIChat* chat)
{
    m_ChatUI = chat;
}

void UIChatStickerPanel::OnCreate()
{
    Initialize();
    if (Engine::SceneObject* window = m_Window.Get())
    {
        window->SetActive(false);
    }
    if (Engine::UIButton* button = m_OpenCloseButton.Get())
    {
        button->OnClick().AddListener(this, &UIChatStickerPanel::OnClickOpenClose);
    }
}

void UIChatStickerPanel::OnDestroy()
{
    if (Engine::UIButton* button = m_OpenCloseButton.Get())
    {
        button->OnClick().RemoveListener(this, &UIChatStickerPanel::OnClickOpenClose);
    }
}

// Can be called again to rebuild the list: the old items are destroyed first, or the content would
// show them twice. Without a content object the list stays empty.
void UIChatStickerPanel::Initialize()
{
    for (const Engine::Ref<UIChatStickerPanelItem>& item : m_Items)
    {
        // The reference is tested because an item may already have been destroyed along with its
        // parent.
        if (item)
        {
            Engine::Runtime::Current().DestroyImmediate(item->Owner());
        }
    }
    m_Items.clear();
    Engine::SceneObject* content = m_Content.Get();
    if (!content)
    {
        return;
    }
    for (const Chatting::ChatSticker* sticker : FrameworkData::ChatStickers())
    {
        if (!sticker || !sticker->Picture())
        {
            continue;
        }
        UIChatStickerPanelItem& item = UIChatStickerPanelItem::Build(content->GetTransform());
        item.Initialize(this, sticker);
        m_Items.emplace_back(&item);
    }
}

// Reads the window's own flag, not the hierarchy's, so a hidden parent does not make an open panel
// count as closed and the button still toggles correctly.
bool UIChatStickerPanel::IsShown() const
{
    const Engine::SceneObject* window = m_Window.Get();
    return window && window->ActiveSelf();
}

void UIChatStickerPanel::ShowOrHide(bool show)
{
    if (Engine::SceneObject* window = m_Window.Get())
    {
        window->SetActive(show);
    }
    // Only opening touches the chat. UIChat::ShowOrHide(false) does not call back into the panel,
    // so this cannot recurse.
    if (show)
    {
        if (UIChat* chat = m_ChatUI.Get())
        {
            chat->ShowOrHide(false);
        }
    }
}

// Leaves the panel open, so several stickers can be sent in a row. Without a chat the tap does
// nothing.
void UIChatStickerPanel::SendSticker(const Chatting::ChatSticker& sticker)
{
    if (UIChat* chat = m_ChatUI.Get())
    {
        chat->Send(sticker);
    }
}

void UIChatStickerPanel::OnClickOpenClose()
{
    ShowOrHide(!IsShown());
}

} // namespace Framework::UI
