/*
 * Fills the fields that map types share from their JSON; derived types call Read while loading.
 */
#include "framework/Maps/MapData.h"

#include "engine/resources/AssetLoadContext.h"

namespace Framework::Maps
{

void MapData::Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    m_Icon = ctx.String(body, "icon", "");
    m_Title = ctx.String(body, "title", "");
    // Only the scene is required; the other fields default to empty strings.
    m_SceneName = ctx.RequiredString(body, "scene");
    m_MapMusic = ctx.String(body, "music", "");
}

} // namespace Framework::Maps
