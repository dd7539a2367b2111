/*
 * Serves the framework's settings asset together with values that belong to the current runtime.
 * Load fills an asset with a flag and two resource paths, and the sound getters resolve those
 * paths only when they are called. The nickname lives in the runtime's store rather than in the
 * asset. The sticker list is a static cache, refilled when the runtime's generation changes.
 */
#include "framework/Core/FrameworkData.h"

#include "controller/Audio/AudioClipSet.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "framework/Chatting/ChatMessage.h"
#include "framework/Chatting/ChatSticker.h"

#include <nlohmann/json.hpp>

namespace Framework
{
namespace
{
constexpr const char* NicknameKey = "Nickname";
constexpr int NicknameNumberMin = 87523;
constexpr int NicknameNumberMax = 695718; // excluded
// No nickname can be this, so it tells "no string stored" apart from any stored text.
constexpr std::string_view NoNickname{"\0none", 5};
} // namespace

std::string FrameworkData::Nickname()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::KeyValueStore& store = runtime.Store();
    std::string stored = store.GetString(NicknameKey, NoNickname);
    if (stored != NoNickname)
    {
        // An empty nickname that was saved also returns here, since it differs from NoNickname.
        return stored;
    }
    int number = runtime.GetRandom().Range(NicknameNumberMin, NicknameNumberMax);
    std::string nickname = "Player" + std::to_string(number);
    // Saved before returning, so the next call gives this same name instead of drawing another
    // number.
    store.SetString(NicknameKey, nickname);
    return nickname;
}

void FrameworkData::SetNickname(const std::string& nickname)
{
    Engine::Runtime::Current().Store().SetString(NicknameKey, nickname);
}

const std::vector<const Chatting::ChatSticker*>& FrameworkData::ChatStickers()
{
    // Kept for the runtime that gathered them: the assets belong to its resources.
    static std::vector<const Chatting::ChatSticker*> stickers;
    static uint64_t generation = 0;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (generation != runtime.Generation())
    {
        // The cached pointers came from another runtime's resources, so assign replaces the whole
        // list rather than adding to it.
        generation = runtime.Generation();
        const auto found = runtime.GetResources().LoadAll<Chatting::ChatSticker>(Chatting::ChatMessage::StickerDirectory);
        stickers.assign(found.begin(), found.end());
    }
    return stickers;
}

const AudioClipSet* FrameworkData::WinSounds() const
{
    return m_WinSounds.empty() ? nullptr : Engine::Runtime::Current().GetResources().Load<AudioClipSet>(m_WinSounds);
}

const AudioClipSet* FrameworkData::LoseSounds() const
{
    return m_LoseSounds.empty() ? nullptr : Engine::Runtime::Current().GetResources().Load<AudioClipSet>(m_LoseSounds);
}

std::unique_ptr<Engine::Asset> FrameworkData::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    // Names the three keys read below plus "type", which is not read here. A new field has to be
    // added to this list as well.
    ctx.RejectUnknownFields(body, {"type", "abFreePowerups", "winSounds", "loseSounds"});
    auto data = std::make_unique<FrameworkData>();
    data->m_ABFreePowerups = ctx.Bool(body, "abFreePowerups", false);
    data->m_WinSounds = ctx.String(body, "winSounds", "");
    data->m_LoseSounds = ctx.String(body, "loseSounds", "");
    return data;
}

} // namespace Framework
