#pragma once
// The navigation mesh of a lava map: built from every face of the map's solid pieces on walkable
// layers and the file's links, with jump and drop links generated along its edges, and kept in the
// user's cache folder keyed by what it was built from, so the next load of the map reads it.

#include <filesystem>
#include <memory>
#include <string>

namespace Engine
{
class NavMesh;
class SceneObject;
struct NavMeshBuildSettings;
struct NavMeshSource;
} // namespace Engine

class LavaMapFile;
struct MapLayout;

class MapNavigation
{
public:
    // The build settings for the bots' characters.
    static Engine::NavMeshBuildSettings Settings();
    // The mesh of the map whose solid pieces lie under geometry; none with the reason in error.
    static std::shared_ptr<Engine::NavMesh> BuildOrLoad(const LavaMapFile& map, Engine::SceneObject& geometry,
                                                        std::string& error);
    // The map file's links, appended to source.
    static void AddLinks(const MapLayout& layout, Engine::NavMeshSource& source);
    // The mesh source of a layout not built into a scene: its walkable pieces' faces and its links.
    static Engine::NavMeshSource SourceOf(const MapLayout& layout);
    // $XDG_CACHE_HOME/molten-summit/navmesh, else ~/.cache/molten-summit/navmesh.
    static std::filesystem::path CacheFolder();
};
