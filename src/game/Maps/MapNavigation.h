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
} // namespace Engine

class LavaMapFile;

class MapNavigation
{
public:
    // The build settings for the bots' characters.
    static Engine::NavMeshBuildSettings Settings();
    // The mesh of the map whose solid pieces lie under geometry; none with the reason in error.
    static std::shared_ptr<Engine::NavMesh> BuildOrLoad(const LavaMapFile& map, Engine::SceneObject& geometry,
                                                        std::string& error);
    // $XDG_CACHE_HOME/molten-summit/navmesh, else ~/.cache/molten-summit/navmesh.
    static std::filesystem::path CacheFolder();
};
