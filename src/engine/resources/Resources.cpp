#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace Engine
{
namespace
{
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

// "line L, column C: <problem>" for a parse error at nlohmann's byte count (characters read,
// the offending one included).
std::string DescribeParseError(const std::string& text, const json::parse_error& error)
{
    std::string detail = error.what();
    // what() reads "[json.exception.parse_error.101] parse error at line 1, column 2: <detail>".
    const size_t colon = detail.find(": ");
    if (colon != std::string::npos)
    {
        detail.erase(0, colon + 2);
    }
    if (error.byte == 0)
    {
        return detail;
    }
    const size_t index = std::min<size_t>(error.byte - 1, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(index), '\n');
    const size_t newline = index == 0 ? std::string::npos : text.rfind('\n', index - 1);
    const size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1) + ": " +
           detail;
}

bool ReadWholeFile(const fs::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return !in.bad();
}
} // namespace

Resources::Resources() = default;
Resources::~Resources() = default;

void Resources::Register(std::string path, std::unique_ptr<Asset> asset)
{
    if (asset == nullptr || !ValidPath(path))
    {
        Log::Error("Resources: cannot register " + std::string(asset ? "an asset" : "nothing") + " at \"" +
                   path + "\"");
        return;
    }
    asset->m_Path = path;
    asset->m_Name = LastComponent(path);
    auto it = m_Assets.find(path);
    if (it == m_Assets.end())
    {
        m_Assets.emplace(std::move(path), std::move(asset));
        return;
    }
    Log::Warning("Resources: " + path + " registered again; the new asset replaces the old one");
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
    while (!folder.empty() && folder.back() == '/')
    {
        folder.remove_suffix(1);
    }
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<Asset*> found;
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
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
        {
            files.push_back(it->path());
        }
    }
    if (ec)
    {
        errors.push_back(contentDir.string() + ": cannot list the folder (" + ec.message() + ")");
        return false;
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    bool ok = true;
    for (const fs::path& file : files)
    {
        ok = LoadFile(file, contentDir, errors) && ok;
    }
    return ok;
}

bool Resources::LoadFile(const fs::path& file, const fs::path& contentDir, std::vector<std::string>& errors)
{
    std::error_code ec;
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
    Register(fs::path(relative).replace_extension().generic_string(), std::move(asset));
    return true;
}

std::unique_ptr<Asset> Resources::Build(const fs::path& file, const std::string& name,
                                        std::vector<std::string>& errors) const
{
    std::string text;
    if (!ReadWholeFile(file, text))
    {
        errors.push_back(name + ": cannot read the file");
        return nullptr;
    }
    json body;
    try
    {
        body = json::parse(text);
    }
    catch (const json::parse_error& error)
    {
        errors.push_back(name + ": " + DescribeParseError(text, error));
        return nullptr;
    }
    catch (const json::exception& error)
    {
        // A number beyond a double's range ("1e999") is not a syntax error but fails the parse too.
        std::string detail = error.what();
        const size_t bracket = detail.find("] ");
        errors.push_back(name + ": " + (bracket == std::string::npos ? detail : detail.substr(bracket + 2)));
        return nullptr;
    }
    AssetLoadContext ctx(name, body);
    std::unique_ptr<Asset> asset;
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
        ctx.Error(body, "type", "unknown type \"" + type->get<std::string>() + "\"");
    }
    else
    {
        try
        {
            asset = factory->second(body, ctx);
        }
        catch (const std::exception& error)
        {
            ctx.Error(std::string("the loader failed: ") + error.what());
        }
        if (asset == nullptr && ctx.Ok())
        {
            ctx.Error("the loader made no asset");
        }
    }
    errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
    return ctx.Ok() ? std::move(asset) : nullptr;
}

} // namespace Engine
