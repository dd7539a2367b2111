#pragma once
// The resource registry: every data asset and template of the run under its resource path
// ("FrameworkData", "Modes/LavaModeData"), registered in code or loaded from the content folder.

#include "engine/resources/Asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class AssetLoadContext;

class Resources
{
public:
    // Builds an asset from a content file's JSON object; reports problems through ctx. Returning an
    // asset while ctx holds errors still fails the file.
    using Factory = std::function<std::unique_ptr<Asset>(const nlohmann::json& body, AssetLoadContext& ctx)>;

    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Takes ownership and names the asset after path. An asset already at path is replaced (with a
    // warning) but kept alive until the registry dies, since pointers to it may still be held.
    void Register(std::string path, std::unique_ptr<Asset> asset);
    bool Contains(std::string_view path) const;

    // The asset at path when it is a T, else nullptr.
    template <class T> T* Load(std::string_view path) const
    {
        static_assert(std::is_base_of_v<Asset, T>);
        return dynamic_cast<T*>(Find(path));
    }

    // Every T (subclasses included) at any depth under folder ("Modes" or "Modes/"), in path order.
    template <class T> std::vector<T*> LoadAll(std::string_view folder) const
    {
        static_assert(std::is_base_of_v<Asset, T>);
        std::vector<T*> found;
        for (Asset* asset : Under(folder))
        {
            if (T* typed = dynamic_cast<T*>(asset))
            {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Builds an asset from a content file that is not JSON (an SVG picture); nullptr with problem set
    // when the file is broken.
    using FileLoader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, std::string& problem)>;
    // Makes files ending in extension (".svg") load with loader, under their path without it.
    void RegisterFileKind(std::string extension, FileLoader loader);

    // Makes content files whose "type" field is typeName loadable; a later call replaces the factory.
    void RegisterType(std::string typeName, Factory factory);
    bool HasType(std::string_view typeName) const;

    // Loads every *.json file (and every file of a registered kind) below contentDir, in path order; "Modes/Lava.json" becomes "Modes/Lava".
    // Problems are appended to errors as "<file>: <field>: <problem>" (or "<file>: <problem>"); a
    // failing file registers nothing. True when no file failed.
    bool LoadDirectory(const std::filesystem::path& contentDir, std::vector<std::string>& errors);
    // Loads one file of contentDir, which gives the file its resource path.
    bool LoadFile(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                  std::vector<std::string>& errors);

private:
    Asset* Find(std::string_view path) const;
    std::vector<Asset*> Under(std::string_view folder) const;
    // Parses and builds one file's asset; nullptr (with errors) when it fails.
    std::unique_ptr<Asset> Build(const std::filesystem::path& file, const std::string& name,
                                 std::vector<std::string>& errors) const;

    std::map<std::string, std::unique_ptr<Asset>, std::less<>> m_Assets;
    std::map<std::string, FileLoader, std::less<>> m_FileKinds;
    std::vector<std::unique_ptr<Asset>> m_Replaced;
    std::map<std::string, Factory, std::less<>> m_Types;
};

} // namespace Engine
