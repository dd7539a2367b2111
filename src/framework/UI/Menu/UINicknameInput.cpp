/*
 * Checks the nickname while it is typed and stores it when editing ends. Problem holds the rules
 * for both moments: OnValueChanged only shows its answer, while OnEndEdit also saves the name or
 * puts the saved one back. The field's events are listened to only while the component is enabled,
 * and OnStart sends the stored name through the same path.
 */
#include "framework/UI/Menu/UINicknameInput.h"

#include "engine/render/Font.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/CharacterClass.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "framework/Core/FrameworkData.h"

namespace Framework::UI
{

UINicknameInput::UINicknameInput(Engine::UIInputField* inputField, Engine::UIText* reasonText)
    : m_InputField(inputField), m_ReasonText(reasonText)
{
}

// The first check that fails gives the reason. The returned views point at string literals, so
// they stay valid after the call.
std::string_view UINicknameInput::Problem(std::string_view name)
{
    if (name.empty())
    {
        return "Type a nickname";
    }
    bool visible = false;
    int length = 0;
    // DecodeUtf8 moves at past one character, so length counts code points: 16 two-byte letters
    // take 32 bytes and still pass.
    for (size_t at = 0; at < name.size(); ++length)
    {
        const char32_t c = Engine::Font::DecodeUtf8(name, at);
        if (Engine::CharacterClass::IsControl(c))
        {
            return "No control characters, please";
        }
        if (Engine::CharacterClass::IsInvisible(c))
        {
            return "No invisible characters, please";
        }
        // U+200C and U+200D, the zero-width non-joiner and joiner, do not make a name visible, so
        // one built from them and spaces alone is refused.
        visible = visible || (!Engine::CharacterClass::IsSpace(c) && c != 0x200C && c != 0x200D);
    }
    if (!visible)
    {
        return "A nickname needs more than spaces";
    }
    if (length > MaxLength)
    {
        return "At most 16 characters";
    }
    return {};
}

void UINicknameInput::OnEnable()
{
    if (Engine::UIInputField* field = m_InputField.Get())
    {
        field->OnEndEdit().AddListener(this, &UINicknameInput::OnEndEdit);
        field->OnValueChanged().AddListener(this, &UINicknameInput::OnValueChanged);
    }
}

void UINicknameInput::OnDisable()
{
    if (Engine::UIInputField* field = m_InputField.Get())
    {
        field->OnEndEdit().RemoveListener(this, &UINicknameInput::OnEndEdit);
        field->OnValueChanged().RemoveListener(this, &UINicknameInput::OnValueChanged);
    }
}

void UINicknameInput::OnStart()
{
    Engine::UIInputField* field = m_InputField.Get();
    if (!field)
    {
        return;
    }
    // Creates and stores the default name on the very first run.
    field->SetText(FrameworkData::Nickname());
    // Also hides the reason label at the start when the name is fine.
    OnEndEdit(field->Text());
}

void UINicknameInput::OnEndEdit(const std::string& newName)
{
    const std::string_view problem = Problem(newName);
    if (problem.empty())
    {
        FrameworkData::SetNickname(newName);
        ShowReason({});
        return;
    }
    if (Engine::UIInputField* field = m_InputField.Get())
    {
        field->SetText(FrameworkData::Nickname());
    }
    // Comes after the text is put back: should SetText raise OnValueChanged, the check of the
    // restored name would otherwise replace this reason.
    ShowReason(problem);
}

void UINicknameInput::OnValueChanged(const std::string& text)
{
    ShowReason(Problem(text));
}

void UINicknameInput::ShowReason(std::string_view reason)
{
    Engine::UIText* label = m_ReasonText.Get();
    if (!label)
    {
        return;
    }
    label->SetText(reason);
    label->Owner().SetActive(!reason.empty());
}

std::string UINicknameInput::ShownReason() const
{
    const Engine::UIText* label = m_ReasonText.Get();
    // A label hidden along with a parent counts as showing no reason, whatever text it still
    // holds.
    return label && label->Owner().ActiveInHierarchy() ? std::string(label->Text()) : std::string();
}

} // namespace Framework::UI
