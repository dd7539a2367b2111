#pragma once
// The framework's global data, found at resource path "FrameworkData": the win and lose sounds, the
// free-power-ups switch, and the player's nickname, kept in the save.

#include "engine/resources/Asset.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class AudioClipSet;

namespace Engine
{
class AssetLoadContext;
}

namespace Framework::Chatting
{
class ChatSticker;
}

namespace Framework
{

class FrameworkData : public Engine::Asset
{
public:
    // When true, starting a power-up costs nothing.
    bool ABFreePowerups() const { return m_ABFreePowerups; }
    void SetABFreePowerups(bool free) { m_ABFreePowerups = free; }
    // The sounds of a won and a lost game, clip sets found by resource path; none when unset.
    const AudioClipSet* WinSounds() const;
    const AudioClipSet* LoseSounds() const;
    const std::string& WinSoundsPath() const { return m_WinSounds; }
    const std::string& LoseSoundsPath() const { return m_LoseSounds; }

    // The saved nickname; on first read "Player" and a random number, stored at once.
    static std::string Nickname();
    static void SetNickname(const std::string& nickname);
    // Every sticker under "ChatStickers/", in path order, gathered once per run.
    static const std::vector<const Chatting::ChatSticker*>& ChatStickers();

    // Builds the asset from a content file of type "FrameworkData".
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    bool m_ABFreePowerups = false;
    std::string m_WinSounds;
    std::string m_LoseSounds;
};

} // namespace Framework
