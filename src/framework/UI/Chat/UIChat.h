#pragma once
// The match screen's chat window: lists what the chat channel passes on (the last MaxRows rows),
// lets the player type a line or send a sticker as "You", opens and closes with its button (Enter
// or T opens it to type, Enter sends, Esc drops the line), and marks news while it is closed.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine
{
class RectTransform;
class SceneObject;
class UIButton;
class UIInputField;
class UIScrollView;
} // namespace Engine

namespace Framework::Chatting
{
class Chat;
class ChatMessage;
class ChatSticker;
} // namespace Framework::Chatting

namespace Framework::UI
{

class UIChatMessage;
class UIChatStickerPanel;

class UIChat final : public Engine::Component
{
public:
    // A long match would otherwise grow the list without end: past this the oldest row goes.
    static constexpr int MaxRows = 200;
    // Rows made hidden at start-up: more than a match's chat fills, so lines in a match build none.
    static constexpr int PreparedRows = 24;
    static constexpr const char* PlayerSender = "You";

    struct Parts
    {
        Chatting::Chat* Chat = nullptr; // none: the scene's global chat
        UIChatStickerPanel* StickerPanel = nullptr;
        Engine::SceneObject* ChatTransform = nullptr;
        Engine::UIScrollView* ScrollRect = nullptr;
        Engine::UIInputField* InputField = nullptr;
        Engine::SceneObject* InactiveOnShow = nullptr;
        Engine::SceneObject* NewMessageIcon = nullptr;
        Engine::UIButton* SendButton = nullptr;
        Engine::UIButton* OpenCloseButton = nullptr;
        bool ShowOnStart = false;
    };

    UIChat() = default;
    explicit UIChat(const Parts& parts);

    void ShowOrHide(bool show);
    bool IsShowed() const { return m_IsShowed; }
    // Sends a line (nothing for an empty or blank one) or a sticker as the player.
    void Send(const std::string& text);
    void Send(const Chatting::ChatSticker& sticker);
    void OnMessageReceived(const Chatting::ChatMessage& message);
    void SetNewMessageIconActive(bool active);
    bool IsNewMessageIconActive() const;
    // Empties the list (its rows wait, hidden, for the next messages).
    void Clear();
    // Opens the window and puts the keyboard into the input field from the next frame.
    void OpenForTyping();

    // The shown rows, oldest first.
    int RowCount() const { return m_Shown; }
    UIChatMessage* Row(int index) const;
    Chatting::Chat* GetChat() const { return m_Chat.Get(); }
    Engine::UIInputField* InputField() const { return m_InputField.Get(); }
    UIChatStickerPanel* StickerPanel() const { return m_StickerPanel.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetListeners(bool add);
    // A new hidden row at the end of the list; none without a list.
    UIChatMessage* AddRow();
    void UpdateScroll();
    void OnMatchStarted();
    void OnSubmit(const std::string& value);
    void OnEndEdit(const std::string& value);
    void OnClickSend();
    void OnClickOpenClose();
    void Announce(const Chatting::ChatMessage& message);
    void HandleKeys();

    Engine::Ref<Chatting::Chat> m_Chat;
    Engine::Ref<UIChatStickerPanel> m_StickerPanel;
    Engine::Ref<Engine::SceneObject> m_ChatTransform;
    Engine::Ref<Engine::UIScrollView> m_ScrollRect;
    Engine::Ref<Engine::UIInputField> m_InputField;
    Engine::Ref<Engine::SceneObject> m_InactiveOnShow;
    Engine::Ref<Engine::SceneObject> m_NewMessageIcon;
    Engine::Ref<Engine::UIButton> m_SendButton;
    Engine::Ref<Engine::UIButton> m_OpenCloseButton;
    bool m_ShowOnStart = false;
    bool m_IsShowed = false;
    bool m_Listening = false;
    // Pooled rows in the content's order: the first m_Shown are shown, oldest first.
    std::vector<Engine::Ref<UIChatMessage>> m_Rows;
    int m_Shown = 0;
    // The list goes to its newest row once the next frame has laid it out.
    bool m_ScrollPending = false;
    bool m_FocusPending = false;
    // Esc while typing drops the line instead of sending it as the edit ends.
    bool m_Cancelling = false;
};

} // namespace Framework::UI
