#pragma once
// One sticker button of the sticker panel: shows the sticker's picture; a click sends it through the
// panel's chat window.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Transform;
class UIButton;
class UIImage;
} // namespace Engine

namespace Framework::Chatting
{
class ChatSticker;
}

namespace Framework::UI
{

class UIChatStickerPanel;

class UIChatStickerPanelItem final : public Engine::Component
{
public:
    UIChatStickerPanelItem() = default;
    UIChatStickerPanelItem(Engine::UIButton* button, Engine::UIImage* image);

    // An item under content.
    static UIChatStickerPanelItem& Build(Engine::Transform& content);

    void Initialize(UIChatStickerPanel* panel, const Chatting::ChatSticker* sticker);
    const Chatting::ChatSticker* Sticker() const { return m_Sticker; }
    Engine::UIButton* Button() const { return m_Button.Get(); }
    void OnClickButton();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UIButton> m_Button;
    Engine::Ref<Engine::UIImage> m_StickerImage;
    Engine::Ref<UIChatStickerPanel> m_Panel;
    // Stickers are content assets, kept for the whole run.
    const Chatting::ChatSticker* m_Sticker = nullptr;
};

} // namespace Framework::UI
