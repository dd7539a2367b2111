/*
 * Turns map JSON into a LavaMapFile. Load works on a parsed body, reports problems to the context
 * and returns a map even then; ReadFile parses a file from disk, calls Load and hands the map on
 * only if the context holds no error.
 */
#include "game/Maps/LavaMapFile.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/JsonReader.h"
#include "game/Maps/MapFileReader.h"

#include <exception>
#include <optional>
#include <nlohmann/json.hpp>

std::unique_ptr<Engine::Asset> LavaMapFile::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "scene", "title", "icon", "music", "lavaDuration", "lava", "geometry", "surface",
                                   "playerSpawnPoints", "spawnPoints", "finishPoints", "navLinks"});
    auto map = std::make_unique<LavaMapFile>();
    // A file named volcano.json without a scene field gets the scene name "volcano".
    map->SetSceneName(ctx.String(body, "scene", std::filesystem::path(ctx.File()).stem().string()));
    map->SetTitle(ctx.String(body, "title", ""));
    map->SetIcon(ctx.String(body, "icon", ""));
    map->SetMapMusic(ctx.String(body, "music", ""));
    // An hour at most: a headless match runs until the lava is up.
    map->SetLavaMovementDuration(ctx.Int(body, "lavaDuration", DefaultLavaMovementDuration, {1.0, 3600.0}));
    // An empty name written in the file overrides the default, so it is caught here.
    if (map->SceneName().empty())
    {
        ctx.Error(body, "scene", "must not be empty");
    }
    map->SetLayout(MapFileReader::Read(body, ctx));
    return map;
}

std::unique_ptr<LavaMapFile> LavaMapFile::ReadFile(const std::filesystem::path& file, std::vector<std::string>& errors)
{
    std::string text;
    std::string problem;
    std::optional<nlohmann::json> parsed;
    // Parsing is tried only after a successful read, so problem describes whichever step failed.
    if (!Engine::JsonReader::ReadFile(file, text, problem) || !(parsed = Engine::JsonReader::Parse(text, problem)))
    {
        errors.push_back(file.string() + ": " + problem);
        return nullptr;
    }
    const nlohmann::json body = std::move(*parsed);
    if (!body.is_object())
    {
        errors.push_back(file.string() + ": not a JSON object");
        return nullptr;
    }
    Engine::AssetLoadContext ctx(file.string(), body);
    // A wrong type does not end the reading: Load still runs, so its problems are reported in the
    // same pass.
    if (ctx.String(body, "type", "") != TypeName)
    {
        ctx.Error(body, "type", std::string("must be \"") + TypeName + "\"");
    }
    std::unique_ptr<Engine::Asset> asset;
    try
    {
        asset = Load(body, ctx);
    }
    catch (const std::exception& error)
    {
        // An exception becomes an error, so the null asset it leaves never gets past the check
        // below.
        ctx.Error(std::string("the map could not be read: ") + Engine::Log::Excerpt(error.what(), 120));
    }
    if (!ctx.Ok())
    {
        errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
        return nullptr;
    }
    // The cast holds because Load creates nothing but a LavaMapFile.
    return std::unique_ptr<LavaMapFile>(static_cast<LavaMapFile*>(asset.release()));
}
