#pragma once
// One map of the sequence: its title, icon, the scene that holds it and its music.

#include "engine/resources/Asset.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine
{
class AssetLoadContext;
}

namespace Framework::Maps
{

class MapData : public Engine::Asset
{
public:
    const std::string& Icon() const { return m_Icon; }
    const std::string& Title() const { return m_Title; }
    const std::string& SceneName() const { return m_SceneName; }
    // The name of the music clip played while the map is the active scene.
    const std::string& MapMusic() const { return m_MapMusic; }
    // The whole seconds the match timer on screen counts down from; 0 for a map without one.
    virtual int32_t TimerSeconds() const { return 0; }

    void SetIcon(std::string icon) { m_Icon = std::move(icon); }
    void SetSceneName(std::string name) { m_SceneName = std::move(name); }
    void SetTitle(std::string title) { m_Title = std::move(title); }
    void SetMapMusic(std::string music) { m_MapMusic = std::move(music); }

protected:
    void Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    std::string m_Icon;
    std::string m_Title;
    std::string m_SceneName;
    std::string m_MapMusic;
};

} // namespace Framework::Maps
