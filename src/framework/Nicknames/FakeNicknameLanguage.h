#pragma once
// One entry of the fallback name mix: a language, its weight in the choice and its names. An entry
// may share its list with the names of a device language (the same list, not a copy).

#include "engine/device/SystemLanguage.h"
#include "kitbase/Utils/IWeightItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Framework
{

class FakeNicknameLanguage : public Kitbase::IWeightItem
{
public:
    using NameList = std::vector<std::string>;

    FakeNicknameLanguage(float weight, Engine::SystemLanguage language,
                         std::shared_ptr<const NameList> nicknames)
        : m_Weight(weight), m_Language(language), m_Nicknames(std::move(nicknames))
    {
    }

    float Weight() const override { return m_Weight; }
    Engine::SystemLanguage Language() const { return m_Language; }
    const NameList& Nicknames() const { return *m_Nicknames; }
    // The list object itself, so that a shared list can be told from an equal copy.
    const std::shared_ptr<const NameList>& NicknamesList() const { return m_Nicknames; }

private:
    float m_Weight;
    Engine::SystemLanguage m_Language;
    std::shared_ptr<const NameList> m_Nicknames;
};

} // namespace Framework
