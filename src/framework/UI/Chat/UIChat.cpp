/*
 * Runs the chat window: typed lines and picked stickers go out through Announce to the chat
 * channel and the player's character, while rows come in separately through OnMessageReceived.
 * Rows are pooled: m_Rows keeps them in the order of the content's children and m_Shown counts
 * those in use from the front, so adding, recycling and clearing must keep these in step. Keyboard
 * input is spread over frames: a key opens the window, the next update focuses the field, and the
 * end of the edit sends or drops the line. Listeners are attached in OnCreate and detached in
 * OnDestroy.
 */
#include "framework/UI/Chat/UIChat.h"

#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/Events.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISystem.h"
#include "framework/Chatting/Chat.h"
#include "framework/Chatting/ChatMessage.h"
#include "framework/Chatting/GlobalChat.h"
#include "framework/UI/Chat/UIChatMessage.h"
#include "framework/UI/Chat/UIChatStickerPanel.h"
#include "framework/UI/Windows/UIBaseWindow.h"
#include "framework/UI/Windows/UIWindowManager.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>

namespace Framework::UI
{
namespace
{
// A window over the match (the finish window, a pause screen) has the keys, not the chat.
bool WindowOver()
{
    const UIWindowManager* windows = UIWindowManager::Instance();
    const UIBaseWindow* window = windows ? windows->CurrentWindow() : nullptr;
    return window && window->Owner().ActiveInHierarchy();
}

// True for an empty string as well, since all_of holds on an empty range. The range '\t' to '\r'
// covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}
} // namespace

UIChat::UIChat(const Parts& parts)
    : m_Chat(parts.Chat), m_StickerPanel(parts.StickerPanel), m_ChatTransform(parts.ChatTransform),
      m_ScrollRect(parts.ScrollRect), m_InputField(parts.InputField), m_InactiveOnShow(parts.InactiveOnShow),
      m_NewMessageIcon(parts.NewMessageIcon), m_SendButton(parts.SendButton), m_OpenCloseButton(parts.OpenCloseButton),
      m_ShowOnStart(parts.ShowOnStart)
{
}

void UIChat::OnCreate()
{
    // The fallback has to be found before SetListeners runs, because that is where the chat's
    // message event is hooked up.
    if (!m_Chat)
    {
        m_Chat = Engine::Runtime::Current().FindObjectOfType<Chatting::GlobalChat>();
    }
    m_Rows.reserve(MaxRows);
    SetListeners(true);
}

void UIChat::OnDestroy()
{
    SetListeners(false);
}

// Attaches or detaches the whole set of listeners. m_Listening turns a repeated call with the same
// value into a no-op, so no handler is added twice. A listener added in one branch needs its
// counterpart in the other.
void UIChat::SetListeners(bool add)
{
    if (add == m_Listening)
    {
        return;
    }
    m_Listening = add;
    auto received = Kitbase::Action<const Chatting::ChatMessage&>::Bind(this, &UIChat::OnMessageReceived, "OnMessageReceived");
    auto started = Kitbase::Action<>::Bind(this, &UIChat::OnMatchStarted, "OnMatchStarted");
    Chatting::Chat* chat = m_Chat.Get();
    Engine::UIInputField* field = m_InputField.Get();
    if (add)
    {
        if (chat)
        {
            chat->OnMessageReceived().AddListener(received);
        }
        if (field)
        {
            field->OnSubmit().AddListener(this, &UIChat::OnSubmit);
            field->OnEndEdit().AddListener(this, &UIChat::OnEndEdit);
        }
        if (m_SendButton)
        {
            m_SendButton->OnClick().AddListener(this, &UIChat::OnClickSend);
        }
        if (m_OpenCloseButton)
        {
            m_OpenCloseButton->OnClick().AddListener(this, &UIChat::OnClickOpenClose);
        }
        Kitbase::EventHandler::Subscribe(Events::OnMatchStarted, started);
    }
    else
    {
        if (chat)
        {
            chat->OnMessageReceived().RemoveListener(received);
        }
        if (field)
        {
            field->OnSubmit().RemoveListener(this, &UIChat::OnSubmit);
            field->OnEndEdit().RemoveListener(this, &UIChat::OnEndEdit);
        }
        if (m_SendButton)
        {
            m_SendButton->OnClick().RemoveListener(this, &UIChat::OnClickSend);
        }
        if (m_OpenCloseButton)
        {
            m_OpenCloseButton->OnClick().RemoveListener(this, &UIChat::OnClickOpenClose);
        }
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted, started);
    }
}

void UIChat::OnStart()
{
    // AddRow returns nullptr when there is no scroll content, which ends the loop; testing the
    // count alone would spin forever.
    while (static_cast<int>(m_Rows.size()) < PreparedRows && AddRow())
    {
    }
    ShowOrHide(m_ShowOnStart);
    // Needed even after ShowOrHide, which clears the icon only when it shows the window.
    SetNewMessageIconActive(false);
}

void UIChat::OnUpdate()
{
    // Second half of UpdateScroll: the position is set again a frame later. The flag is cleared
    // first, so one request scrolls once.
    if (m_ScrollPending)
    {
        m_ScrollPending = false;
        if (Engine::UIScrollView* scroll = m_ScrollRect.Get())
        {
            scroll->SetVerticalNormalizedPosition(0.0f);
        }
    }
    HandleKeys();
}

// Handles one state per frame, in this order: a pending focus, an edit in progress, then the keys
// that open the window. Each of the first two returns early, so a key pressed while typing cannot
// reopen the window.
void UIChat::HandleKeys()
{
    Engine::UIInputField* field = m_InputField.Get();
    if (!field)
    {
        return;
    }
    if (m_FocusPending)
    {
        // A frame after the key that opened the window, so that Enter does not also submit.
        m_FocusPending = false;
        // The window may have been closed again since the focus was requested, so both conditions
        // are tested now and not when the key was pressed.
        if (m_IsShowed && field->IsInteractableNow())
        {
            Engine::UIEventSystem::Get().SetSelected(field);
        }
        return;
    }
    const Engine::Input* input = Engine::Input::Find();
    if (!input)
    {
        return;
    }
    if (field->IsEditing())
    {
        if (input->GetKeyDown(Engine::Key::Escape))
        {
            // The field ends the edit on Esc this frame; what it had is dropped, not sent.
            m_Cancelling = true;
        }
        return;
    }
    // Only while no widget has the keys: Enter on a focused button presses that button.
    if (!input->TextInputActive() && !Engine::UIEventSystem::Get().Selected() && !WindowOver() &&
        (input->GetKeyDown(Engine::Key::Enter) || input->GetKeyDown(Engine::Key::T)))
    {
        OpenForTyping();
    }
}

void UIChat::OpenForTyping()
{
    ShowOrHide(true);
    m_FocusPending = true;
}

// Showing the chat closes the sticker window directly instead of through the panel's ShowOrHide.
// Hiding the chat leaves the stickers alone, so the panel can call this with false while it opens
// without the two calling each other in a loop.
void UIChat::ShowOrHide(bool show)
{
    m_IsShowed = show;
    if (Engine::SceneObject* panel = m_ChatTransform.Get())
    {
        panel->SetActive(show);
    }
    if (Engine::SceneObject* inactive = m_InactiveOnShow.Get())
    {
        inactive->SetActive(!show);
    }
    if (show)
    {
        if (UIChatStickerPanel* stickers = m_StickerPanel.Get(); stickers && stickers->Window())
        {
            stickers->Window()->SetActive(false);
        }
        UpdateScroll();
        SetNewMessageIconActive(false);
    }
}

void UIChat::OnClickOpenClose()
{
    ShowOrHide(!m_IsShowed);
}

// Finds a row in one of three ways: a hidden pooled one, a new one, or the oldest one recycled.
// With 24 prepared rows, message 25 finds m_Shown equal to the pool's size and builds a row;
// message 201 finds 200 rows in use and recycles the first, leaving m_Shown at 200.
void UIChat::OnMessageReceived(const Chatting::ChatMessage& message)
{
    UIChatMessage* row = nullptr;
    if (m_Shown < static_cast<int>(m_Rows.size()))
    {
        row = m_Rows[static_cast<size_t>(m_Shown)].Get();
        ++m_Shown;
    }
    else if (static_cast<int>(m_Rows.size()) < MaxRows)
    {
        if ((row = AddRow()))
        {
            ++m_Shown;
        }
    }
    else
    {
        // Full: the oldest row becomes the newest.
        std::rotate(m_Rows.begin(), m_Rows.begin() + 1, m_Rows.end());
        row = m_Rows.back().Get();
        if (row)
        {
            // The rotation changed only the vector; the child order has to follow, or the newest
            // message would appear where the oldest one was.
            row->GetTransform().SetAsLastSibling();
        }
    }
    if (!row)
    {
        return;
    }
    row->Owner().SetActive(true);
    row->Initialize(message);
    if (m_IsShowed)
    {
        UpdateScroll();
    }
    else
    {
        SetNewMessageIconActive(true);
    }
}

// Leaves m_Shown alone: OnStart wants the row hidden in reserve, and OnMessageReceived counts it
// itself. Build appends the row as the last child, which matches its place at the end of m_Rows.
UIChatMessage* UIChat::AddRow()
{
    Engine::UIScrollView* scroll = m_ScrollRect.Get();
    if (!scroll || !scroll->Content())
    {
        return nullptr;
    }
    UIChatMessage& row = UIChatMessage::Build(scroll->Content()->GetTransform());
    row.Owner().SetActive(false);
    m_Rows.emplace_back(&row);
    return &row;
}

void UIChat::UpdateScroll()
{
    Engine::UIScrollView* scroll = m_ScrollRect.Get();
    if (!scroll)
    {
        return;
    }
    // The layout runs first so that the scroll position is worked out with the new row in place; 0
    // is the end of the list where the newest row sits.
    if (Engine::UISystem* ui = Engine::UISystem::Find())
    {
        ui->Layout();
    }
    scroll->SetVerticalNormalizedPosition(0.0f);
    m_ScrollPending = true;
}

void UIChat::SetNewMessageIconActive(bool active)
{
    if (Engine::SceneObject* icon = m_NewMessageIcon.Get())
    {
        icon->SetActive(active);
    }
}

bool UIChat::IsNewMessageIconActive() const
{
    const Engine::SceneObject* icon = m_NewMessageIcon.Get();
    return icon && icon->ActiveSelf();
}

// Only hides the rows and resets the count. m_Rows keeps its size and order, so the next message
// takes index 0 again and builds nothing.
void UIChat::Clear()
{
    for (int i = 0; i < m_Shown; ++i)
    {
        if (UIChatMessage* row = m_Rows[static_cast<size_t>(i)].Get())
        {
            row->Owner().SetActive(false);
        }
    }
    m_Shown = 0;
}

// The bound is m_Shown, not the pool's size, so a hidden spare row is never handed out.
UIChatMessage* UIChat::Row(int index) const
{
    return index >= 0 && index < m_Shown ? m_Rows[static_cast<size_t>(index)].Get() : nullptr;
}

void UIChat::OnMatchStarted()
{
    Clear();
}

void UIChat::Send(const std::string& text)
{
    if (IsBlank(text))
    {
        return;
    }
    // Built before the field is cleared, since text may refer to the field's own string. Clearing
    // the field also prevents a double send: when both OnSubmit and OnEndEdit fire for one line,
    // the second finds it blank and stops.
    Chatting::ChatMessage message(PlayerSender, text);
    if (Engine::UIInputField* field = m_InputField.Get())
    {
        field->SetText("");
    }
    Announce(message);
}

void UIChat::Send(const Chatting::ChatSticker& sticker)
{
    Announce(Chatting::ChatMessage(PlayerSender, &sticker));
}

// Adds no row itself; the window lists a message only when OnMessageReceived is called. The chat
// and the local player are independent of each other, so either may be absent.
void UIChat::Announce(const Chatting::ChatMessage& message)
{
    if (Chatting::Chat* chat = m_Chat.Get())
    {
        chat->Send(message);
    }
    if (PlayerCharacter* player = PlayerCharacter::Local())
    {
        // The event takes a pointer to a message that is not const, so it gets a copy. That copy
        // lives on the stack, and a listener must not keep the pointer after the call.
        Chatting::ChatMessage raised = message;
        Kitbase::EventHandler::Execute(player->Owner(), Events::OnFakeChatMessage, &raised);
    }
}

void UIChat::OnSubmit(const std::string&)
{
    if (Engine::UIInputField* field = m_InputField.Get())
    {
        Send(field->Text());
    }
}

void UIChat::OnEndEdit(const std::string&)
{
    Engine::UIInputField* field = m_InputField.Get();
    if (!field)
    {
        return;
    }
    // Set by HandleKeys on Esc. It is reset here so that the next edit sends normally, and the
    // text is wiped so that a later send cannot pick up the dropped line.
    if (m_Cancelling)
    {
        m_Cancelling = false;
        field->SetText("");
        ShowOrHide(false);
        return;
    }
    // The edit also ends when the player taps elsewhere: what was typed goes out then too.
    Send(field->Text());
}

// If the tap on the button has already ended the edit, OnEndEdit has sent the line and emptied the
// field, so this call sends nothing.
void UIChat::OnClickSend()
{
    if (Engine::UIInputField* field = m_InputField.Get())
    {
        Send(field->Text());
    }
}

} // namespace Framework::UI
