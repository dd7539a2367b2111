#pragma once
// Turns a map file into its scene: an object with a renderer per solid piece, their colliders (see
// MapColliders), the spawn and finish points, the lava's start and end, and the LavaMap component
// over them. A map that fails the map checker is not built.

#include <string>

namespace Engine
{
class Runtime;
class SceneObject;
class Transform;
} // namespace Engine

class LavaMapFile;
struct MapLayout;

class MapSceneBuilder
{
public:
    // Makes the scene of every map file in the resources loadable by its scene name.
    static void RegisterScenes(Engine::Runtime& runtime);
    static void RegisterScene(Engine::Runtime& runtime, const LavaMapFile& map);
    // Creates the map's objects in the scene being built; false with the reasons when the map
    // fails its check, in which case nothing is created.
    static bool Build(const LavaMapFile& map, std::string& error);
    // The name of the object under "Geometry" that holds the merged colliders of a layer's pieces.
    static std::string ColliderName(int layer);

private:
    static void BuildGeometry(const MapLayout& layout, Engine::Transform& parent);
    static Engine::SceneObject& BuildSpawnPoints(const MapLayout& layout, Engine::Transform& parent);
    static Engine::SceneObject& BuildFinishPoints(const MapLayout& layout, Engine::Transform& parent);
};
