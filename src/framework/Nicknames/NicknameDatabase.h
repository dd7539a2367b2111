#pragma once
// Every fake name and chat phrase, by language, read once per run from "Nicknames/NicknameDatabase".
// A device set to one of the ten name languages meets bots named in that language; any other device
// meets the weighted mix led by English. A bot chats in the language its name was drawn for.

#include "engine/device/SystemLanguage.h"
#include "engine/resources/Asset.h"
#include "framework/Nicknames/FakeNickname.h"
#include "framework/Nicknames/FakeNicknameLanguage.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

namespace Framework
{

class NicknameDatabase : public Engine::Asset
{
public:
    using NameList = FakeNicknameLanguage::NameList;
    using LanguageLists = std::map<Engine::SystemLanguage, std::shared_ptr<const NameList>>;

    static constexpr const char* TypeName = "NicknameDatabase";
    static constexpr const char* ResourcePath = "Nicknames/NicknameDatabase";

    // The current runtime's database, looked up on first use; none (and one logged error) without one.
    static const NicknameDatabase* Current();

    // A name for a new character, for the device's language.
    static FakeNickname GetRandomNickname();
    // The same draw, drawn again when it lands on a name in avoid (the names already in the match).
    static FakeNickname GetRandomNickname(const std::vector<std::string>& avoid);
    // A chat line in the language the name was drawn for; empty without a database.
    // (The database's own text: a line posted in a match copies nothing it need not.)
    static const std::string& GetFakePhrase(const FakeNickname& nickname);

    // The draws themselves, for a given device language.
    FakeNickname DrawNickname(Engine::SystemLanguage deviceLanguage,
                              const std::vector<std::string>& avoid) const;
    const std::string& DrawPhrase(Engine::SystemLanguage language) const;

    // Names for devices set to one of these languages.
    const LanguageLists& Nicknames() const { return m_Nicknames; }
    // The fallback mix for every other device language.
    const std::vector<FakeNicknameLanguage>& WeightedNicknames() const { return m_WeightedNicknames; }
    const LanguageLists& Phrases() const { return m_Phrases; }

    // Builds the asset from a content file of type "NicknameDatabase"; refuses it at its first problem.
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    LanguageLists m_Nicknames;
    std::vector<FakeNicknameLanguage> m_WeightedNicknames;
    LanguageLists m_Phrases;
};

} // namespace Framework
