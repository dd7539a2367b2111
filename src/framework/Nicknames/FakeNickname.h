#pragma once
// A character's fake player name and the language it was drawn for; the language also chooses the
// phrases the character chats in.

#include "engine/device/SystemLanguage.h"

#include <string>

namespace Framework
{

class FakeNickname
{
public:
    FakeNickname() = default;
    FakeNickname(Engine::SystemLanguage language, std::string nickname)
        : m_Nickname(std::move(nickname)), m_Language(language)
    {
    }

    const std::string& Nickname() const { return m_Nickname; }
    Engine::SystemLanguage Language() const { return m_Language; }

private:
    std::string m_Nickname;
    Engine::SystemLanguage m_Language = Engine::SystemLanguage::English;
};

} // namespace Framework
