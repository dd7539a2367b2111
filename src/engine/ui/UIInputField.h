#pragma once
// A single-line text field: typed text (SDL text input, with IME composition shown but not kept
// until it is committed), a caret and a selection moved with the arrows, Home and End (Shift
// extends), a maximum length in characters, a character filter, submit on Enter and end-edit on
// submit and on losing focus.

#include "engine/core/Ref.h"
#include "engine/ui/UIListenerList.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UIText.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{

class UIInputField : public UISelectable
{
public:
    const std::string& Text() const { return m_Text; }
    // Sets the text (cut to the limit, filtered) without calling the listeners.
    void SetText(std::string_view text);
    // 0: no limit. Counted in characters (code points), not bytes.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit) { m_CharacterLimit = limit; }
    // Returns whether a typed character may go in; control characters never do.
    void SetCharacterFilter(std::function<bool(char32_t)> filter) { m_Filter = std::move(filter); }

    void SetTextComponent(UIText* text) { m_TextComponent = text; }
    UIText* TextComponent() const { return m_TextComponent.Get(); }
    // Shown while the field is empty and nothing is being composed.
    void SetPlaceholder(UIText* placeholder) { m_Placeholder = placeholder; }

    bool IsEditing() const { return IsFocused(); }
    // Caret and selection as character indices; the selection runs between anchor and caret.
    int CaretPosition() const { return m_Caret; }
    int SelectionAnchor() const { return m_Anchor; }
    void SetSelection(int anchor, int caret);
    std::string SelectedText() const;
    // Text being composed by an input method, not part of Text() yet.
    const std::string& Composition() const { return m_Composition; }

    // Editing as the keys do it (tests and the frame call these).
    void Insert(std::string_view utf8);
    void Backspace();
    void Delete();
    void MoveCaret(int by, bool extendSelection);
    void MoveCaretTo(int position, bool extendSelection);
    void SetComposition(std::string_view utf8);
    void Submit();

    UIListenerList<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
    UIListenerList<const std::string&>& OnSubmit() { return m_OnSubmit; }
    UIListenerList<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

    bool OnPointerClick(const UIPointerEvent& event) override;
    bool OnSubmitPressed() override;
    bool OnUpdateSelected() override;
    void OnSelect() override;
    void OnDeselect() override;

    // What the text component shows: the text with the composition at the caret.
    void RefreshShownText();
    // The caret's and the selection's x positions inside the text component, in local units.
    bool CaretGeometry(float& caretX, float& selectionFromX, float& selectionToX, float& height);

protected:
    void OnUpdate() override;

private:
    bool Accepts(char32_t character) const;
    void EraseSelection();
    void Changed();
    int Length() const;

    std::string m_Text;
    std::string m_Composition;
    std::string m_Shown;
    int m_CharacterLimit = 0;
    std::function<bool(char32_t)> m_Filter;
    Ref<UIText> m_TextComponent;
    Ref<UIText> m_Placeholder;
    int m_Caret = 0;
    int m_Anchor = 0;
    float m_RepeatTimer = 0.0f;
    float m_BlinkTimer = 0.0f;
    UIListenerList<const std::string&> m_OnValueChanged;
    UIListenerList<const std::string&> m_OnSubmit;
    UIListenerList<const std::string&> m_OnEndEdit;
};

} // namespace Engine
