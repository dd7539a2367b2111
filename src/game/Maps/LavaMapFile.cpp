#include "game/Maps/LavaMapFile.h"

#include "engine/resources/AssetLoadContext.h"
#include "game/Maps/MapFileReader.h"

#include <fstream>
#include <nlohmann/json.hpp>

std::unique_ptr<Engine::Asset> LavaMapFile::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "scene", "title", "icon", "music", "lavaDuration", "lava", "geometry",
                                   "playerSpawnPoints", "spawnPoints", "finishPoints", "navLinks"});
    auto map = std::make_unique<LavaMapFile>();
    map->SetSceneName(ctx.String(body, "scene", std::filesystem::path(ctx.File()).stem().string()));
    map->SetTitle(ctx.String(body, "title", ""));
    map->SetIcon(ctx.String(body, "icon", ""));
    map->SetMapMusic(ctx.String(body, "music", ""));
    map->SetLavaMovementDuration(ctx.Int(body, "lavaDuration", DefaultLavaMovementDuration));
    if (map->LavaMovementDuration() <= 0)
    {
        ctx.Error(body, "lavaDuration", "must be a whole number of seconds above 0");
    }
    if (map->SceneName().empty())
    {
        ctx.Error(body, "scene", "must not be empty");
    }
    map->SetLayout(MapFileReader::Read(body, ctx));
    return map;
}

std::unique_ptr<LavaMapFile> LavaMapFile::ReadFile(const std::filesystem::path& file, std::vector<std::string>& errors)
{
    std::ifstream stream(file);
    if (!stream)
    {
        errors.push_back(file.string() + ": can't be read");
        return nullptr;
    }
    nlohmann::json body = nlohmann::json::parse(stream, nullptr, false);
    if (body.is_discarded() || !body.is_object())
    {
        errors.push_back(file.string() + ": not a JSON object");
        return nullptr;
    }
    Engine::AssetLoadContext ctx(file.string(), body);
    if (ctx.String(body, "type", "") != TypeName)
    {
        ctx.Error(body, "type", std::string("must be \"") + TypeName + "\"");
    }
    std::unique_ptr<Engine::Asset> asset = Load(body, ctx);
    if (!ctx.Ok())
    {
        errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
        return nullptr;
    }
    return std::unique_ptr<LavaMapFile>(static_cast<LavaMapFile*>(asset.release()));
}
