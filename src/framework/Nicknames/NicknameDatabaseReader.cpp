/*
 * Turns the parsed nickname JSON into three outputs: name lists by language, the weighted mix and
 * the phrase lists. Read chains the stages with && and their order matters: shape and top-level
 * fields are checked before any list is read, weighted entries may point at lists already read
 * into nicknames, and phrases are checked last against the languages of both. Lists are held by
 * shared_ptr, so a weighted entry that names a shared list holds that same list. A refusal goes to
 * the load context and travels up as false; outputs filled before it stay filled.
 */
#include "framework/Nicknames/NicknameDatabaseReader.h"

#include "engine/resources/AssetLoadContext.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace Framework
{
namespace
{
using Engine::SystemLanguage;

// Tries the values from 0 up to, but not including, Unknown and compares whole names exactly, case
// included. It reports nothing itself, so a caller can word its own error.
std::optional<SystemLanguage> LanguageNamed(std::string_view name)
{
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i)
    {
        if (Engine::LanguageName(static_cast<SystemLanguage>(i)) == name)
        {
            return static_cast<SystemLanguage>(i);
        }
    }
    return std::nullopt;
}

bool HasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c)
                       {
                           // A plain char may be signed: the UTF-8 byte 0xD0 would read as -48 and
                           // pass for a control character without the cast.
                           const auto byte = static_cast<unsigned char>(c);
                           return byte < 0x20 || byte == 0x7f;
                       });
}
} // namespace

// ReadNicknames refuses a file that lacks one of these. Further languages in the file are
// accepted.
const std::vector<SystemLanguage>& NicknameDatabaseReader::NicknameLanguages()
{
    static const std::vector<SystemLanguage> languages{SystemLanguage::Portuguese, SystemLanguage::Indonesian,
                                                       SystemLanguage::Vietnamese, SystemLanguage::Russian,
                                                       SystemLanguage::Spanish,    SystemLanguage::Turkish,
                                                       SystemLanguage::Thai,       SystemLanguage::Arabic,
                                                       SystemLanguage::Korean,     SystemLanguage::Japanese};
    return languages;
}

// ReadWeighted wants an entry for each of these. English, French, German and Chinese are not in
// NicknameLanguages, so their entries bring a list of their own unless the file lists names for
// them anyway.
const std::vector<SystemLanguage>& NicknameDatabaseReader::WeightedLanguages()
{
    static const std::vector<SystemLanguage> languages{SystemLanguage::English,    SystemLanguage::Arabic,
                                                       SystemLanguage::French,     SystemLanguage::German,
                                                       SystemLanguage::Korean,     SystemLanguage::Japanese,
                                                       SystemLanguage::Chinese,    SystemLanguage::Spanish,
                                                       SystemLanguage::Portuguese, SystemLanguage::Russian};
    return languages;
}

bool NicknameDatabaseReader::Read(const json& body, LanguageLists& nicknames,
                                  std::vector<FakeNicknameLanguage>& weighted, LanguageLists& phrases)
{
    // The && stops at the first failing stage, so later stages can rely on what earlier ones
    // checked and filled. "type" is accepted here but not read.
    return CheckShape(body) && CheckFields(body, {"type", "nicknames", "weightedNicknames", "phrases"}) &&
           ReadNicknames(body, nicknames) && ReadWeighted(body, nicknames, weighted) &&
           ReadPhrases(body, nicknames, weighted, phrases);
}

// The result is false every time, so that bool readers can return the call itself; readers of
// lists and languages ignore it and return null or nullopt.
bool NicknameDatabaseReader::Fail(const json& owner, std::string_view field, std::string_view problem)
{
    m_Ctx.Error(owner, field, problem);
    return false;
}

bool NicknameDatabaseReader::CheckShape(const json& body)
{
    // Without recursion, before any field path is looked up: finding a path walks the tree, and a
    // junk file must not take the stack or the time with it.
    std::vector<std::pair<const json*, int>> pending;
    for (auto top = body.begin(); top != body.end(); ++top)
    {
        // Each top-level field starts its own walk at depth 1, so an error can name that field
        // without looking up a deeper path.
        pending.assign(1, {&*top, 1});
        while (!pending.empty())
        {
            // A copy, not a reference: pop_back destroys the element on the next line.
            const auto [node, depth] = pending.back();
            pending.pop_back();
            if (!node->is_structured())
            {
                continue;
            }
            // Checked before the children are pushed, so one node adds at most 5000 to pending:
            // 5000 entries pass, 5001 are refused.
            if (node->size() > MaxEntries)
            {
                return Fail(body, top.key(),
                            "more than " + std::to_string(MaxEntries) + " entries in one place");
            }
            // Only arrays and objects get here. In weightedNicknames the array is depth 1, an
            // entry 2, its nicknames list 3 and a name 4; a name is plain text and was skipped
            // above, but an array in its place is refused, even an empty one.
            if (depth >= MaxDepth)
            {
                return Fail(body, top.key(), "nested deeper than a nickname file goes");
            }
            for (const json& child : *node)
            {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return true;
}

// Finds fields that should not be there; a known field that is absent passes here and is left to
// the code that reads it.
bool NicknameDatabaseReader::CheckFields(const json& obj, std::initializer_list<std::string_view> known)
{
    if (!obj.is_object())
    {
        return Fail(obj, "", "expected an object");
    }
    for (auto it = obj.begin(); it != obj.end(); ++it)
    {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
        {
            return Fail(obj, it.key(), "unknown field");
        }
    }
    return true;
}

std::optional<SystemLanguage> NicknameDatabaseReader::ReadLanguage(const json& owner, std::string_view field,
                                                                   std::string_view name)
{
    std::optional<SystemLanguage> language = LanguageNamed(name);
    if (!language)
    {
        Fail(owner, field, "\"" + std::string(name) + "\" is not a system language (English, Thai, ...)");
    }
    return language;
}

std::shared_ptr<const NicknameDatabaseReader::NameList>
NicknameDatabaseReader::ReadList(const json& owner, std::string_view field, size_t maxBytes)
{
    const json& values = m_Ctx.RequiredArray(owner, field);
    if (!m_Ctx.Ok())
    {
        return nullptr;
    }
    // A stored list therefore has at least one text to draw from.
    if (values.empty())
    {
        Fail(owner, field, "empty list");
        return nullptr;
    }
    auto list = std::make_shared<NameList>();
    list->reserve(values.size());
    for (const json& value : values)
    {
        if (!value.is_string())
        {
            m_Ctx.StringValue(value); // reports the type found
            return nullptr;
        }
        const auto& text = value.get_ref<const std::string&>();
        // The first matching problem wins. Length counts bytes, not characters: a Thai letter
        // takes three bytes in UTF-8, so a limit of 64 leaves room for 21 of them.
        const char* problem = text.empty()                ? "empty text"
                              : text.size() > maxBytes    ? "text too long"
                              : HasControlCharacter(text) ? "text holds a control character"
                                                          : nullptr;
        if (problem)
        {
            // The empty field name puts the error on the entry itself, not on the list around it.
            Fail(value, "", problem);
            return nullptr;
        }
        list->push_back(text);
    }
    return list;
}

bool NicknameDatabaseReader::ReadLanguageLists(const json& obj, size_t maxBytes, LanguageLists& lists)
{
    for (auto it = obj.begin(); it != obj.end(); ++it)
    {
        // The key is both the language's name and the field to blame if that name is unknown.
        const std::optional<SystemLanguage> language = ReadLanguage(obj, it.key(), it.key());
        std::shared_ptr<const NameList> list = language ? ReadList(obj, it.key(), maxBytes) : nullptr;
        if (!list)
        {
            return false;
        }
        // A non-null list implies a known language, so the dereference holds. Lists stored before
        // a later key fails remain in the output.
        lists[*language] = std::move(list);
    }
    return true;
}

bool NicknameDatabaseReader::ReadNicknames(const json& body, LanguageLists& nicknames)
{
    const json& lists = m_Ctx.RequiredObject(body, "nicknames");
    if (!m_Ctx.Ok() || !ReadLanguageLists(lists, MaxNicknameBytes, nicknames))
    {
        return false;
    }
    for (SystemLanguage language : NicknameLanguages())
    {
        if (nicknames.find(language) == nicknames.end())
        {
            return Fail(lists, Engine::LanguageName(language), "missing");
        }
    }
    return true;
}

// Entries keep the file's order. An empty array gets through the first loop and is refused by the
// second, which finds no entry for English.
bool NicknameDatabaseReader::ReadWeighted(const json& body, const LanguageLists& nicknames,
                                          std::vector<FakeNicknameLanguage>& weighted)
{
    const json& entries = m_Ctx.RequiredArray(body, "weightedNicknames");
    if (!m_Ctx.Ok())
    {
        return false;
    }
    for (const json& entry : entries)
    {
        if (!ReadWeightedEntry(entry, nicknames, weighted))
        {
            return false;
        }
    }
    for (SystemLanguage language : WeightedLanguages())
    {
        if (std::none_of(weighted.begin(), weighted.end(),
                         [&](const FakeNicknameLanguage& entry) { return entry.Language() == language; }))
        {
            return Fail(body, "weightedNicknames",
                        "no entry for " + std::string(Engine::LanguageName(language)));
        }
    }
    return true;
}

bool NicknameDatabaseReader::ReadWeightedEntry(const json& entry, const LanguageLists& nicknames,
                                               std::vector<FakeNicknameLanguage>& weighted)
{
    if (!CheckFields(entry, {"language", "weight", "nicknames", "shared"}))
    {
        return false;
    }
    const std::string name = m_Ctx.RequiredString(entry, "language");
    // Bounded above too, so that no sum of the weights can overflow.
    const float weight = m_Ctx.RequiredFloat(entry, "weight", {0.0, 1000.0});
    if (!m_Ctx.Ok())
    {
        return false;
    }
    const std::optional<SystemLanguage> language = ReadLanguage(entry, "language", name);
    if (!language)
    {
        return false;
    }
    // One entry per language: a second one is refused, not merged with the first or added to its
    // weight.
    if (std::any_of(weighted.begin(), weighted.end(),
                    [&](const FakeNicknameLanguage& other) { return other.Language() == *language; }))
    {
        return Fail(entry, "language", name + " has an entry already");
    }
    const bool shares = m_Ctx.Has(entry, "shared");
    // Equal answers mean both fields or neither, and both cases are refused; past this point
    // exactly one of them is present.
    if (shares == m_Ctx.Has(entry, "nicknames"))
    {
        return Fail(entry, "nicknames", "give either a list of nicknames or the name of a shared one");
    }
    std::shared_ptr<const NameList> list;
    if (shares)
    {
        const std::string sharedName = m_Ctx.RequiredString(entry, "shared");
        if (!m_Ctx.Ok())
        {
            return false;
        }
        // LanguageNamed rather than ReadLanguage, so that an unknown name and a known language
        // without a list end in the same single error below.
        const std::optional<SystemLanguage> shared = LanguageNamed(sharedName);
        const auto found = shared ? nicknames.find(*shared) : nicknames.end();
        if (found == nicknames.end())
        {
            return Fail(entry, "shared", "no nicknames list named \"" + sharedName + "\"");
        }
        list = found->second;
    }
    else if (!(list = ReadList(entry, "nicknames", MaxNicknameBytes)))
    {
        return false;
    }
    // The entry keeps its own language even when the list is another's: an English entry sharing
    // the Spanish list still needs English phrases in ReadPhrases.
    weighted.emplace_back(weight, *language, std::move(list));
    return true;
}

bool NicknameDatabaseReader::ReadPhrases(const json& body, const LanguageLists& nicknames,
                                         const std::vector<FakeNicknameLanguage>& weighted,
                                         LanguageLists& phrases)
{
    const json& lists = m_Ctx.RequiredObject(body, "phrases");
    if (!m_Ctx.Ok() || !ReadLanguageLists(lists, MaxPhraseBytes, phrases))
    {
        return false;
    }
    // Every language a name can carry chats from its own list.
    auto needs = [&](SystemLanguage language)
    {
        // Tests and reports in one expression: Fail runs only when the list is absent, and its
        // false becomes the answer.
        return phrases.find(language) != phrases.end() ||
               Fail(lists, Engine::LanguageName(language),
                    "missing (names in " + std::string(Engine::LanguageName(language)) + " need phrases)");
    };
    for (const auto& [language, list] : nicknames)
    {
        if (!needs(language))
        {
            return false;
        }
    }
    // Stops at the first language without phrases, so only one error is reported. Phrases for a
    // language that no name carries are accepted.
    return std::all_of(weighted.begin(), weighted.end(),
                       [&](const FakeNicknameLanguage& entry) { return needs(entry.Language()); });
}

} // namespace Framework
