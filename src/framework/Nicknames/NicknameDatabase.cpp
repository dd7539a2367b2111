#include "framework/Nicknames/NicknameDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Nicknames/NicknameDatabaseReader.h"
#include "kitbase/Utils/Probability.h"

#include <algorithm>

namespace Framework
{
namespace
{
// Blind redraws from the fallback mix before a clash is accepted.
constexpr int FallbackRedraws = 8;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A uniform pick among the entries of list that are not in avoid (a name listed twice still counts
// twice), which is what redrawing until there is no clash would give; none when every entry clashes.
const std::string* DrawAvoiding(const NicknameDatabase::NameList& list, const std::vector<std::string>& avoid)
{
    const auto free = std::count_if(list.begin(), list.end(),
                                    [&](const std::string& name) { return !Contains(avoid, name); });
    if (free == 0)
    {
        return nullptr;
    }
    int skip = Engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(free));
    for (const std::string& name : list)
    {
        if (!Contains(avoid, name) && skip-- == 0)
        {
            return &name;
        }
    }
    return nullptr;
}

const std::string& DrawFrom(const NicknameDatabase::NameList& list)
{
    return list[static_cast<size_t>(
        Engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(list.size())))];
}
} // namespace

const NicknameDatabase* NicknameDatabase::Current()
{
    // Cached for the runtime that loaded it: a test's next runtime has a database of its own.
    static const NicknameDatabase* cached = nullptr;
    static uint64_t generation = 0;
    static bool reported = false;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (generation != runtime.Generation())
    {
        generation = runtime.Generation();
        cached = nullptr;
        reported = false;
    }
    if (!cached)
    {
        cached = runtime.GetResources().Load<NicknameDatabase>(ResourcePath);
        if (!cached && !reported)
        {
            reported = true;
            Engine::Log::Error(std::string("NicknameDatabase: no asset at \"") + ResourcePath +
                               "\"; characters go without fake names");
        }
    }
    return cached;
}

FakeNickname NicknameDatabase::GetRandomNickname()
{
    return GetRandomNickname({});
}

FakeNickname NicknameDatabase::GetRandomNickname(const std::vector<std::string>& avoid)
{
    const NicknameDatabase* database = Current();
    Engine::SystemLanguage device = Engine::Runtime::Current().GetDevice().Language();
    return database ? database->DrawNickname(device, avoid) : FakeNickname();
}

const std::string& NicknameDatabase::GetFakePhrase(const FakeNickname& nickname)
{
    static const std::string none;
    const NicknameDatabase* database = Current();
    return database ? database->DrawPhrase(nickname.Language()) : none;
}

FakeNickname NicknameDatabase::DrawNickname(Engine::SystemLanguage deviceLanguage,
                                            const std::vector<std::string>& avoid) const
{
    // The device's own list when it has one, else an entry of the weighted mix.
    Engine::SystemLanguage language = deviceLanguage;
    const NameList* list = nullptr;
    if (const auto own = m_Nicknames.find(deviceLanguage); own != m_Nicknames.end())
    {
        list = own->second.get();
    }
    else if (const FakeNicknameLanguage* entry = Kitbase::Probability::GetWeighted(m_WeightedNicknames))
    {
        language = entry->Language();
        list = &entry->Nicknames();
    }
    if (list == nullptr || list->empty())
    {
        return FakeNickname();
    }
    const std::string& drawn = DrawFrom(*list);
    if (avoid.empty() || !Contains(avoid, drawn))
    {
        return FakeNickname(language, drawn);
    }
    // A name already in the match: first another one from the same list, then from the mix.
    if (const std::string* other = DrawAvoiding(*list, avoid))
    {
        return FakeNickname(language, *other);
    }
    for (int i = 0; i < FallbackRedraws; ++i)
    {
        const FakeNicknameLanguage* entry = Kitbase::Probability::GetWeighted(m_WeightedNicknames);
        if (const std::string* other = entry ? DrawAvoiding(entry->Nicknames(), avoid) : nullptr)
        {
            return FakeNickname(entry->Language(), *other);
        }
    }
    return FakeNickname(language, drawn);
}

const std::string& NicknameDatabase::DrawPhrase(Engine::SystemLanguage language) const
{
    static const std::string none;
    const auto phrases = m_Phrases.find(language);
    if (phrases == m_Phrases.end() || phrases->second->empty())
    {
        return none;
    }
    return DrawFrom(*phrases->second);
}

std::unique_ptr<Engine::Asset> NicknameDatabase::Load(const nlohmann::json& body,
                                                      Engine::AssetLoadContext& ctx)
{
    auto database = std::make_unique<NicknameDatabase>();
    NicknameDatabaseReader reader(ctx);
    if (!reader.Read(body, database->m_Nicknames, database->m_WeightedNicknames, database->m_Phrases))
    {
        return nullptr;
    }
    return database;
}

} // namespace Framework
