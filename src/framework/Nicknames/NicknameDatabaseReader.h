#pragma once
// Reads the nickname file into the database's lists and refuses it at its first problem with one
// "<file>: <field>: <problem>" line: unknown languages or fields, a required list missing or empty,
// a shared list that does not exist, a bad weight, an empty, overlong or non-text entry, and junk
// nested deeper or listed longer than a nickname file ever is.

#include "engine/device/SystemLanguage.h"
#include "framework/Nicknames/FakeNicknameLanguage.h"

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

namespace Framework
{

class NicknameDatabaseReader
{
public:
    using json = nlohmann::json;
    using NameList = FakeNicknameLanguage::NameList;
    using LanguageLists = std::map<Engine::SystemLanguage, std::shared_ptr<const NameList>>;

    // The deepest value of the format: weightedNicknames[i].nicknames[j].
    static constexpr int MaxDepth = 4;
    static constexpr size_t MaxEntries = 5000;
    static constexpr size_t MaxNicknameBytes = 64;
    static constexpr size_t MaxPhraseBytes = 200;

    // The device languages that have names of their own, and the languages of the fallback mix.
    static const std::vector<Engine::SystemLanguage>& NicknameLanguages();
    static const std::vector<Engine::SystemLanguage>& WeightedLanguages();

    explicit NicknameDatabaseReader(Engine::AssetLoadContext& ctx) : m_Ctx(ctx) {}

    // False, with the problem in the context, when the file is refused.
    bool Read(const json& body, LanguageLists& nicknames, std::vector<FakeNicknameLanguage>& weighted,
              LanguageLists& phrases);

private:
    bool CheckShape(const json& body);
    bool CheckFields(const json& obj, std::initializer_list<std::string_view> known);
    bool ReadNicknames(const json& body, LanguageLists& nicknames);
    bool ReadWeighted(const json& body, const LanguageLists& nicknames,
                      std::vector<FakeNicknameLanguage>& weighted);
    bool ReadWeightedEntry(const json& entry, const LanguageLists& nicknames,
                           std::vector<FakeNicknameLanguage>& weighted);
    bool ReadPhrases(const json& body, const LanguageLists& nicknames,
                     const std::vector<FakeNicknameLanguage>& weighted, LanguageLists& phrases);
    // Every language-keyed list of obj ("nicknames", "phrases").
    bool ReadLanguageLists(const json& obj, size_t maxBytes, LanguageLists& lists);
    // A non-empty list of non-empty texts of at most maxBytes each.
    std::shared_ptr<const NameList> ReadList(const json& owner, std::string_view field, size_t maxBytes);
    std::optional<Engine::SystemLanguage> ReadLanguage(const json& owner, std::string_view field,
                                                       std::string_view name);
    bool Fail(const json& owner, std::string_view field, std::string_view problem);

    Engine::AssetLoadContext& m_Ctx;
};

} // namespace Framework
