/*
 * Edits one line of UTF-8 text while the field holds focus. OnUpdateSelected reads typed text, the
 * input method's composition and the editing keys, and turns them into calls such as Insert,
 * Backspace and MoveCaret. Caret and anchor count code points, not bytes, and the text between
 * them is the selection; equal values mean none. Edits by the player end in Changed, which
 * refreshes the shown text and tells listeners. The composition is kept apart from m_Text and only
 * joined to it for display.
 */
#include "engine/ui/UIInputField.h"

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Seconds: a held key acts at once, again after half a second, then about twenty times a second.
constexpr float RepeatDelay = 0.5f;
constexpr float RepeatInterval = 0.05f;
constexpr float BlinkPeriod = 1.06f;

// Byte offset of the character at index (code points) in UTF-8 text.
size_t ByteOffset(const std::string& text, int index)
{
    // Walks from the start, as characters differ in length. An index past the end gives the text's
    // size, which is still valid for insert and substr.
    size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i)
    {
        Font::DecodeUtf8(text, at);
    }
    return at;
}

int CountCharacters(std::string_view text)
{
    int count = 0;
    for (size_t at = 0; at < text.size(); ++count)
    {
        Font::DecodeUtf8(text, at);
    }
    return count;
}

// Writes one code point as one to four bytes: U+00E9 falls in the two byte range and becomes C3
// A9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsControl(char32_t c)
{
    // Line breaks and tabs fall in these ranges, which keeps the field to a single line. U+FFFD,
    // the Unicode replacement character, is refused too.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0xFFFD;
}

} // namespace

int UIInputField::Length() const
{
    return CountCharacters(m_Text);
}

bool UIInputField::Accepts(char32_t character) const
{
    if (IsControl(character))
    {
        return false;
    }
    // The filter is asked only about characters that passed the control check; without one, all of
    // those are accepted.
    return !m_Filter || m_Filter(character);
}

// Replaces the text under the same filter and limit as typing, dropping what does not pass, and
// puts the caret at the end. It does not call Changed, so value listeners hear nothing.
void UIInputField::SetText(std::string_view text)
{
    m_Text.clear();
    int count = 0;
    for (size_t at = 0; at < text.size();)
    {
        char32_t c = Font::DecodeUtf8(text, at);
        if (!Accepts(c) || (m_CharacterLimit > 0 && count >= m_CharacterLimit))
        {
            continue;
        }
        AppendUtf8(m_Text, c);
        ++count;
    }
    m_Caret = m_Anchor = count;
    RefreshShownText();
}

void UIInputField::SetSelection(int anchor, int caret)
{
    int length = Length();
    m_Anchor = std::clamp(anchor, 0, length);
    m_Caret = std::clamp(caret, 0, length);
}

std::string UIInputField::SelectedText() const
{
    int from = std::min(m_Anchor, m_Caret);
    int to = std::max(m_Anchor, m_Caret);
    size_t a = ByteOffset(m_Text, from);
    size_t b = ByteOffset(m_Text, to);
    return m_Text.substr(a, b - a);
}

// Leaves the caret where the selection began. Callers must call Changed themselves, so that a
// replacement is reported once and not twice.
void UIInputField::EraseSelection()
{
    if (m_Anchor == m_Caret)
    {
        return;
    }
    int from = std::min(m_Anchor, m_Caret);
    int to = std::max(m_Anchor, m_Caret);
    size_t a = ByteOffset(m_Text, from);
    size_t b = ByteOffset(m_Text, to);
    m_Text.erase(a, b - a);
    m_Caret = m_Anchor = from;
}

void UIInputField::Changed()
{
    RefreshShownText();
    m_BlinkTimer = 0.0f;
    m_OnValueChanged.Invoke(m_Text);
}

// Adds the accepted characters at the caret and skips the others. With a limit of 5 and the caret
// after "abc", inserting "defg" gives "abcde".
void UIInputField::Insert(std::string_view utf8)
{
    bool hadSelection = m_Anchor != m_Caret;
    bool inserted = false;
    // Stays -1 until a character is accepted, which is how the end of the method knows whether the
    // selection was erased.
    int length = -1;
    for (size_t at = 0; at < utf8.size();)
    {
        char32_t c = Font::DecodeUtf8(utf8, at);
        if (!Accepts(c))
        {
            continue;
        }
        // The anchor stays behind while the caret advances in this loop, so erasing again after
        // the first insertion would remove what was just typed.
        if (!inserted)
        {
            // Typing over a selection replaces it, but only once something may be typed.
            EraseSelection();
            length = Length();
        }
        if (m_CharacterLimit > 0 && length >= m_CharacterLimit)
        {
            break;
        }
        std::string bytes;
        AppendUtf8(bytes, c);
        m_Text.insert(ByteOffset(m_Text, m_Caret), bytes);
        ++m_Caret;
        ++length;
        inserted = true;
    }
    m_Anchor = m_Caret;
    // A selection erased with nothing put in its place is still a change that listeners must hear
    // of.
    if (inserted || (hadSelection && length >= 0))
    {
        Changed();
    }
}

void UIInputField::Backspace()
{
    if (m_Anchor != m_Caret)
    {
        EraseSelection();
        Changed();
        return;
    }
    if (m_Caret == 0)
    {
        return;
    }
    // Selecting the one character before the caret lets EraseSelection find its byte range,
    // however many bytes it takes.
    m_Anchor = m_Caret - 1;
    EraseSelection();
    Changed();
}

void UIInputField::Delete()
{
    if (m_Anchor != m_Caret)
    {
        EraseSelection();
        Changed();
        return;
    }
    if (m_Caret >= Length())
    {
        return;
    }
    m_Anchor = m_Caret + 1;
    EraseSelection();
    Changed();
}

void UIInputField::MoveCaret(int by, bool extendSelection)
{
    if (!extendSelection && m_Anchor != m_Caret)
    {
        // Without Shift an arrow first collapses the selection to its side.
        int side = by < 0 ? std::min(m_Anchor, m_Caret) : std::max(m_Anchor, m_Caret);
        MoveCaretTo(side, false);
        return;
    }
    MoveCaretTo(m_Caret + by, extendSelection);
}

void UIInputField::MoveCaretTo(int position, bool extendSelection)
{
    m_Caret = std::clamp(position, 0, Length());
    if (!extendSelection)
    {
        // Leaving the anchor in place when extending is what makes or grows the selection.
        m_Anchor = m_Caret;
    }
    // Restarting the blink keeps the caret visible while it moves.
    m_BlinkTimer = 0.0f;
}

void UIInputField::SetComposition(std::string_view utf8)
{
    if (utf8 != m_Composition)
    {
        m_Composition.assign(utf8);
        RefreshShownText();
    }
}

void UIInputField::Submit()
{
    // An unfinished composition is dropped, not submitted; listeners get m_Text alone.
    m_Composition.clear();
    m_OnSubmit.Invoke(m_Text);
    if (IsFocused())
    {
        // Losing focus reports the end of the edit.
        UIEventSystem::Get().SetSelected(nullptr);
    }
    else
    {
        m_OnEndEdit.Invoke(m_Text);
    }
}

bool UIInputField::OnSubmitPressed()
{
    Submit();
    return true;
}

void UIInputField::OnSelect()
{
    UISelectable::OnSelect();
    m_BlinkTimer = 0.0f;
    m_RepeatTimer = 0.0f;
}

void UIInputField::OnDeselect()
{
    // Read before the base handler runs, since that may change the focus state this test depends
    // on.
    bool wasFocused = IsFocused();
    UISelectable::OnDeselect();
    m_Composition.clear();
    RefreshShownText();
    if (wasFocused)
    {
        m_OnEndEdit.Invoke(m_Text);
    }
}

// Puts the caret at the stop nearest the pointer: with stops at 0, 10 and 22, a click at 15 picks
// index 1. A tie keeps the earlier stop.
bool UIInputField::OnPointerClick(const UIPointerEvent& event)
{
    UIText* text = m_TextComponent.Get();
    RectTransform* rect = text ? text->Rect() : nullptr;
    if (!rect || !IsInteractableNow())
    {
        return true;
    }
    glm::vec2 local = rect->ScreenToLocal(event.Position);
    float x = local.x - text->BlockOrigin(rect->Rect()).x;
    const std::vector<float>& stops = text->Layout().CaretStops();
    int best = 0;
    for (size_t i = 0; i < stops.size(); ++i)
    {
        if (std::abs(stops[i] - x) < std::abs(stops[static_cast<size_t>(best)] - x))
        {
            best = static_cast<int>(i);
        }
    }
    // The layout may include a composition and so have more stops than m_Text has characters.
    MoveCaretTo(std::min(best, Length()), false);
    return true;
}

bool UIInputField::OnUpdateSelected()
{
    Input* input = Input::Find();
    if (!input || !IsInteractableNow())
    {
        return true;
    }
    if (!input->TextTyped().empty())
    {
        // Cleared before Insert, whose refresh would otherwise show the composition beside the
        // text that replaces it.
        m_Composition.clear();
        Insert(input->TextTyped());
    }
    SetComposition(input->Composition());
    bool shift = input->GetKey(Key::LeftShift) || input->GetKey(Key::RightShift);
    bool ctrl = input->GetKey(Key::LeftCtrl) || input->GetKey(Key::RightCtrl);
    if (ctrl && input->GetKeyDown(Key::A))
    {
        SetSelection(0, Length());
    }
    if (input->GetKeyDown(Key::Home))
    {
        MoveCaretTo(0, shift);
    }
    if (input->GetKeyDown(Key::End))
    {
        MoveCaretTo(Length(), shift);
    }
    // Editing keys act when pressed and repeat while held.
    static constexpr Key Repeating[4] = {Key::Backspace, Key::Delete, Key::Left, Key::Right};
    float dt = Time::UnscaledDeltaTime();
    for (Key key : Repeating)
    {
        bool act = false;
        if (input->GetKeyDown(key))
        {
            act = true;
            // One timer serves all four keys, so pressing another restarts the delay.
            m_RepeatTimer = RepeatDelay;
        }
        else if (input->GetKey(key))
        {
            m_RepeatTimer -= dt;
            if (m_RepeatTimer <= 0.0f)
            {
                act = true;
                m_RepeatTimer = RepeatInterval;
            }
        }
        // While a composition is open these keys do not touch m_Text; Enter is held back below for
        // the same reason.
        if (!act || !m_Composition.empty())
        {
            continue;
        }
        switch (key)
        {
        case Key::Backspace: Backspace(); break;
        case Key::Delete: Delete(); break;
        case Key::Left: MoveCaret(-1, shift); break;
        case Key::Right: MoveCaret(1, shift); break;
        default: break;
        }
    }
    if (input->GetKeyDown(Key::Enter) && m_Composition.empty())
    {
        Submit();
    }
    else if (input->GetKeyDown(Key::Escape))
    {
        // Escape gives up focus but reverts nothing: the text typed so far stays.
        UIEventSystem::Get().SetSelected(nullptr);
    }
    return true;
}

// Rebuilds what the player sees from m_Text and the composition, leaving m_Text itself untouched.
// The placeholder shows only when both are empty.
void UIInputField::RefreshShownText()
{
    UIText* text = m_TextComponent.Get();
    if (text)
    {
        m_Shown.clear();
        if (m_Composition.empty())
        {
            m_Shown.append(m_Text);
        }
        else
        {
            // The composition is spliced in at the caret: "abcd" with the caret at 2 and "xy"
            // composing shows "abxycd".
            size_t at = ByteOffset(m_Text, m_Caret);
            m_Shown.append(m_Text, 0, at);
            m_Shown.append(m_Composition);
            m_Shown.append(m_Text, at, std::string::npos);
        }
        // Rich text is turned off so that markup the player types appears as plain characters.
        text->SetRichText(false);
        text->SetText(m_Shown);
    }
    if (UIText* placeholder = m_Placeholder.Get())
    {
        bool show = m_Text.empty() && m_Composition.empty();
        if (placeholder->Enabled() != show)
        {
            placeholder->SetEnabled(show);
        }
    }
}

// Returns false when there is no text component or no focus, and then leaves the outputs unset. In
// the hidden half of the blink it still returns true, with a height of 0.
bool UIInputField::CaretGeometry(float& caretX, float& selectionFromX, float& selectionToX, float& height)
{
    UIText* text = m_TextComponent.Get();
    if (!text || !IsFocused())
    {
        return false;
    }
    const UITextLayout& layout = text->Layout();
    const std::vector<float>& stops = layout.CaretStops();
    auto stop = [&](int index) {
        // Clamped because m_Text and the laid out text can differ in length; an empty layout gives
        // 0.
        return stops.empty() ? 0.0f : stops[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(stops.size()) - 1))];
    };
    int composed = CountCharacters(m_Composition);
    // With the caret at 3 and two characters composing, the caret is drawn at stop 5 and the
    // highlight runs from 3 to 5.
    caretX = stop(m_Caret + composed);
    selectionFromX = stop(std::min(m_Anchor, m_Caret));
    selectionToX = stop(std::max(m_Anchor, m_Caret));
    if (composed > 0)
    {
        // The composition is shown as if selected, so the player sees it is not typed yet.
        selectionFromX = stop(m_Caret);
        selectionToX = caretX;
    }
    bool visible = std::fmod(m_BlinkTimer, BlinkPeriod) < BlinkPeriod * 0.5f;
    height = visible ? layout.LineHeight() : 0.0f;
    return true;
}

void UIInputField::OnUpdate()
{
    // Only grows here; edits, caret moves and gaining focus set it back to zero, and CaretGeometry
    // wraps it to the blink period.
    m_BlinkTimer += Time::UnscaledDeltaTime();
    RefreshShownText();
}

} // namespace Engine
