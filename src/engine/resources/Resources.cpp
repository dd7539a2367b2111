/*
 * Keeps assets in a map sorted by resource path and fills it from code or from a content folder.
 * LoadDirectory gathers and sorts the files, then LoadFile derives each one's path, lets Build
 * make the asset and passes it to Register. Build asks the registered file kinds first and
 * otherwise parses JSON, whose "type" field selects a factory, so kinds and types have to be
 * registered before the files that use them are loaded. A file that fails adds to the error list
 * and the remaining files are still tried.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace Engine
{
namespace
{
// Refuses empty components: "Modes/Lava" passes, while "Modes/", "/Modes" and "Modes//Lava" fail.
// LastComponent can therefore count on a non-empty name after the last slash.
bool ValidPath(std::string_view path)
{
    return !path.empty() && path.front() != '/' && path.back() != '/' &&
           path.find("//") == std::string_view::npos;
}

std::string LastComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

Resources::Resources() = default;
Resources::~Resources() = default;

void Resources::Register(std::string path, std::unique_ptr<Asset> asset)
{
    // A refused asset is destroyed on return, because this function already owns it.
    if (asset == nullptr || !ValidPath(path))
    {
        Log::Error("Resources: cannot register " + std::string(asset ? "an asset" : "nothing") + " at \"" +
                   path + "\"");
        return;
    }
    // Both names are set while path still holds its text; the emplace below moves it away.
    asset->m_Path = path;
    asset->m_Name = LastComponent(path);
    auto it = m_Assets.find(path);
    if (it == m_Assets.end())
    {
        m_Assets.emplace(std::move(path), std::move(asset));
        return;
    }
    Log::Warning("Resources: " + path + " registered again; the new asset replaces the old one");
    // The old asset has to leave the slot first; assigning over it would destroy it at once.
    m_Replaced.push_back(std::move(it->second));
    it->second = std::move(asset);
}

bool Resources::Contains(std::string_view path) const
{
    return m_Assets.find(path) != m_Assets.end();
}

Asset* Resources::Find(std::string_view path) const
{
    const auto it = m_Assets.find(path);
    return it == m_Assets.end() ? nullptr : it->second.get();
}

std::vector<Asset*> Resources::Under(std::string_view folder) const
{
    // "Modes//" becomes "Modes", and "/" becomes the empty folder, which stands for the whole
    // registry.
    while (!folder.empty() && folder.back() == '/')
    {
        folder.remove_suffix(1);
    }
    // The closing slash keeps "Modes" from matching "ModesOld/Lava". An asset registered at
    // exactly "Modes" is left out as well.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<Asset*> found;
    // Keys with a common prefix are neighbours in the sorted map, so the scan starts at the first
    // possible match and ends at the first mismatch.
    for (auto it = m_Assets.lower_bound(prefix); it != m_Assets.end() && it->first.starts_with(prefix); ++it)
    {
        found.push_back(it->second.get());
    }
    return found;
}

void Resources::RegisterType(std::string typeName, Factory factory)
{
    m_Types[std::move(typeName)] = std::move(factory);
}

// The extension is compared exactly with what path::extension() gives, so it needs its leading dot
// and the same letter case. A later call for the same extension replaces the loader.
void Resources::RegisterFileKind(std::string extension, FileLoader loader)
{
    m_FileKinds[std::move(extension)] = std::move(loader);
}

bool Resources::HasType(std::string_view typeName) const
{
    return m_Types.find(typeName) != m_Types.end();
}

bool Resources::LoadDirectory(const fs::path& contentDir, std::vector<std::string>& errors)
{
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec))
    {
        errors.push_back(contentDir.string() + ": not a folder");
        return false;
    }
    std::vector<fs::path> files;
    // The folder being listed when a step fails: the entry just passed if the step was to enter it.
    fs::path listing = contentDir;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    {
        // Kept apart from ec, so that an entry whose type can't be read is skipped without ending
        // the listing.
        std::error_code kind;
        listing = it->is_directory(kind) ? it->path() : it->path().parent_path();
        const std::string extension = it->path().extension().string();
        if ((extension == ".json" || m_FileKinds.count(extension)) && it->is_regular_file(kind))
        {
            files.push_back(it->path());
        }
    }
    // A listing that breaks off loads nothing, not even the files already found.
    if (ec)
    {
        errors.push_back(listing.string() + ": cannot list the folder (" + ec.message() + ")");
        return false;
    }
    // Directory iteration has no defined order. Sorting makes the order of errors repeatable, and
    // also which file wins when two share a path: "A.json" and "A.svg" both become "A", and the
    // later "A.svg" replaces the first.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    bool ok = true;
    for (const fs::path& file : files)
    {
        // LoadFile stands left of && so that it still runs after an earlier failure.
        ok = LoadFile(file, contentDir, errors) && ok;
    }
    return ok;
}

bool Resources::LoadFile(const fs::path& file, const fs::path& contentDir, std::vector<std::string>& errors)
{
    std::error_code ec;
    // lexically_relative only compares path components, so both sides are made absolute and
    // normalised first: "content/Modes/../Lava.json" against "content" gives "Lava.json".
    const fs::path relative = fs::absolute(file, ec).lexically_normal().lexically_relative(
        fs::absolute(contentDir, ec).lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
    {
        errors.push_back(file.string() + ": not inside the content folder " + contentDir.string());
        return false;
    }
    std::unique_ptr<Asset> asset = Build(file, relative.generic_string(), errors);
    if (asset == nullptr)
    {
        return false;
    }
    // Only the last extension goes: "Modes/Lava.v2.json" registers as "Modes/Lava.v2".
    Register(fs::path(relative).replace_extension().generic_string(), std::move(asset));
    return true;
}

std::unique_ptr<Asset> Resources::Build(const fs::path& file, const std::string& name,
                                        std::vector<std::string>& errors) const
{
    std::string text;
    std::string problem;
    if (auto kind = m_FileKinds.find(file.extension().string()); kind != m_FileKinds.end())
    {
        std::unique_ptr<Asset> asset = kind->second(file, problem);
        if (!asset)
        {
            errors.push_back(name + ": " + (problem.empty() ? "cannot be loaded" : problem));
        }
        return asset;
    }
    std::optional<json> parsed;
    // Parse runs only after a successful read, so problem comes from whichever step failed.
    if (!JsonReader::ReadFile(file, text, problem) || !(parsed = JsonReader::Parse(text, problem)))
    {
        errors.push_back(name + ": " + problem);
        return nullptr;
    }
    const json body = std::move(*parsed);
    AssetLoadContext ctx(name, body);
    std::unique_ptr<Asset> asset;
    // Each test relies on the ones before it: looking up "type" needs an object, and
    // get<std::string>() throws on anything but a string.
    if (!body.is_object())
    {
        ctx.Error("expected a JSON object at the top level");
    }
    else if (const auto type = body.find("type"); type == body.end())
    {
        ctx.Error(body, "type", "missing");
    }
    else if (!type->is_string())
    {
        ctx.Error(body, "type", "expected a string naming the asset type");
    }
    else if (const auto factory = m_Types.find(type->get<std::string>()); factory == m_Types.end())
    {
        ctx.Error(body, "type", "unknown type \"" + Log::Excerpt(type->get<std::string>()) + "\"");
    }
    else
    {
        // An exception from a factory becomes an error of this file, so LoadDirectory can go on
        // with the next.
        try
        {
            asset = factory->second(body, ctx);
        }
        catch (const std::exception& error)
        {
            ctx.Error(std::string("the loader failed: ") + error.what());
        }
        // Without this a factory that returns null and reports nothing would fail the file with no
        // message.
        if (asset == nullptr && ctx.Ok())
        {
            ctx.Error("the loader made no asset");
        }
    }
    errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
    return ctx.Ok() ? std::move(asset) : nullptr;
}

} // namespace Engine
