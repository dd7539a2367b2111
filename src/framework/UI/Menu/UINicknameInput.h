#pragma once
// The menu's nickname field: the name the player is listed under in a match, kept in the save.
// A name that is empty, blank, too long or holds control or invisible characters is refused
// with its reason shown under the field, and the saved name stays.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Engine
{
class UIInputField;
class UIText;
} // namespace Engine

namespace Framework::UI
{

class UINicknameInput : public Engine::Component
{
public:
    // Characters (not bytes): room for a name on the bots' labels and in the chat.
    static constexpr int MaxLength = 16;

    UINicknameInput() = default;
    UINicknameInput(Engine::UIInputField* inputField, Engine::UIText* reasonText);

    // Why name cannot be a nickname, in words for the player; empty when it can.
    static std::string_view Problem(std::string_view name);

    // Stores an acceptable name exactly as typed (spaces around it kept); otherwise puts the saved
    // name back in the field and shows why.
    void OnEndEdit(const std::string& newName);
    // While typing, says at once what is wrong (or nothing).
    void OnValueChanged(const std::string& text);
    // The reason shown, empty when none.
    std::string ShownReason() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void ShowReason(std::string_view reason);

    Engine::Ref<Engine::UIInputField> m_InputField;
    Engine::Ref<Engine::UIText> m_ReasonText;
};

} // namespace Framework::UI
