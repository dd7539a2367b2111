#pragma once
// The sticker picker beside the chat: a button opens a panel of every sticker that has a picture;
// a tap sends that sticker. At most one of the panel and the chat window is open.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class SceneObject;
class Transform;
class UIButton;
} // namespace Engine

namespace Framework::Chatting
{
class ChatSticker;
}

namespace Framework::UI
{

class UIChat;
class UIChatStickerPanelItem;

class UIChatStickerPanel final : public Engine::Component
{
public:
    UIChatStickerPanel() = default;
    UIChatStickerPanel(UIChat* chat, Engine::UIButton* openClose, Engine::SceneObject* content, Engine::SceneObject* window);

    void SetChatUI(UIChat* chat);
    // Builds one item per sticker of the content that has a picture (the others are left out).
    void Initialize();
    void ShowOrHide(bool show);
    bool IsShown() const;
    void SendSticker(const Chatting::ChatSticker& sticker);
    void OnClickOpenClose();

    const std::vector<Engine::Ref<UIChatStickerPanelItem>>& Items() const { return m_Items; }
    Engine::SceneObject* Window() const { return m_Window.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<UIChat> m_ChatUI;
    Engine::Ref<Engine::UIButton> m_OpenCloseButton;
    Engine::Ref<Engine::SceneObject> m_Content;
    Engine::Ref<Engine::SceneObject> m_Window;
    std::vector<Engine::Ref<UIChatStickerPanelItem>> m_Items;
};

} // namespace Framework::UI
