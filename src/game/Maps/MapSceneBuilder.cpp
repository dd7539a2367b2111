/*
 * Registers a scene for each map file and, when such a scene is built, turns the map's layout into
 * objects under one root. The build first runs the map checker, then creates the geometry, the
 * navigation mesh, the spawn and finish points and the lava's two ends, and last the map component
 * that ties them together. The order matters: the navigation mesh is made from the geometry
 * object's contents, and the map component is handed the point objects. A failed check stops the
 * build, while a missing navigation mesh is only logged.
 */
#include "game/Maps/MapSceneBuilder.h"

#include "controller/Character/GroundSurface.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/Maps/MapNavigation.h"

#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Objects/PlayerSpawnPoint.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/Maps/MapColliders.h"
#include "game/Maps/MapGeometry.h"

namespace
{
// Position and yaw are set relative to parent, so a point's coordinates hold in the parent's
// space. Pitch and roll stay zero, which keeps whatever is placed here upright.
Engine::SceneObject& CreateAt(const std::string& name, Engine::Transform& parent, const MapLayout::Point& point)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
    object.GetTransform().SetLocalPosition(point.Position);
    object.GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, point.Yaw, 0.0f));
    return object;
}

// Boxes and ramps come from their size alone. A mesh piece leaves the switch and is assembled from
// its own vertices and indices, with normals computed from the triangles because the layout's
// piece supplies none here.
std::shared_ptr<Engine::Mesh> MeshOf(const MapLayout::Piece& piece)
{
    switch (piece.Kind)
    {
    case MapLayout::Shape::Box:
        return Engine::PrimitiveMesh::Box(piece.Size);
    case MapLayout::Shape::Ramp:
        return Engine::PrimitiveMesh::Ramp(piece.Size);
    case MapLayout::Shape::Mesh:
        break;
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetPositions(piece.Vertices);
    mesh->SetIndices(piece.Indices);
    mesh->RecalculateNormals();
    return mesh;
}
} // namespace

void MapSceneBuilder::RegisterScenes(Engine::Runtime& runtime)
{
    for (const LavaMapFile* map : runtime.GetResources().LoadAll<LavaMapFile>(""))
    {
        RegisterScene(runtime, *map);
    }
}

void MapSceneBuilder::RegisterScene(Engine::Runtime& runtime, const LavaMapFile& map)
{
    // The callback keeps a reference to map and runs only when the scene is built, so the map file
    // has to outlive its registration.
    runtime.Scenes().RegisterScene(map.SceneName(),
                                   [&map](Engine::Scene&, std::string& error) { return Build(map, error); });
}

bool MapSceneBuilder::Build(const LavaMapFile& map, std::string& error)
{
    // The check comes before the first object is created, so a refused map leaves nothing behind
    // in the scene. All problems go into one message: with "a" and "b" it ends in "fails its
    // check: a; b".
    std::vector<std::string> problems = MapChecker::Check(map);
    if (!problems.empty())
    {
        error = "map " + map.Path() + " fails its check: " + problems.front();
        for (size_t i = 1; i < problems.size(); ++i)
        {
            error += "; " + problems[i];
        }
        return false;
    }
    const MapLayout& layout = map.Layout();
    Engine::SceneObject& root = Engine::SceneObject::Create(map.SceneName());
    Engine::SceneObject& geometry = Engine::SceneObject::Create("Geometry", root.GetTransform());
    BuildGeometry(layout, geometry.GetTransform());
    std::string navigationError;
    // The geometry must be filled by now, since the mesh is taken from the solid pieces under it.
    if (std::shared_ptr<Engine::NavMesh> mesh = MapNavigation::BuildOrLoad(map, geometry, navigationError))
    {
        root.AddComponent<Engine::NavMeshSurface>(std::move(mesh));
    }
    else
    {
        // The match is still playable; the bots stand where they spawn.
        Engine::Log::Warning("map " + map.Path() + " has no navigation mesh: " + navigationError);
    }
    Engine::SceneObject& spawns = BuildSpawnPoints(layout, root.GetTransform());
    Engine::SceneObject& finishes = BuildFinishPoints(layout, root.GetTransform());
    Engine::SceneObject& lavaStart = CreateAt("LavaSpawnPoint", root.GetTransform(), layout.LavaSpawnPoint);
    SpawnPoint& lavaSpawnPoint = lavaStart.AddComponent<SpawnPoint>();
    // The end is a bare position in the layout, so it is given a yaw of 0 to fit the point type.
    Engine::SceneObject& lavaEnd = CreateAt("LavaEndPoint", root.GetTransform(), {layout.LavaEndPoint, 0.0f});
    // The map gathers its points when it is created, so it comes after them.
    root.AddComponent<LavaMap>(&spawns, &finishes, &lavaSpawnPoint, &lavaEnd);
    return true;
}

void MapSceneBuilder::BuildGeometry(const MapLayout& layout, Engine::Transform& parent)
{
    // Each piece keeps an object of its own with its renderer; its collider is its own too unless
    // its layer holds so many pieces that they are merged into one mesh under the same parent,
    // where their navigation mesh finds it as well.
    MapColliders::Plan colliders = MapColliders::Build(layout);
    // The collider plan is indexed like the layout's geometry: entry i tells whether piece i
    // carries its own collider or is part of a merged one.
    for (size_t i = 0; i < layout.Geometry.size(); ++i)
    {
        const MapLayout::Piece& piece = layout.Geometry[i];
        // An unnamed piece is named after its index, so the fourth piece of the layout becomes
        // "Piece3".
        Engine::SceneObject& object =
            Engine::SceneObject::Create(piece.Name.empty() ? "Piece" + std::to_string(i) : piece.Name, parent);
        object.SetLayer(piece.Layer);
        object.GetTransform().SetLocalPosition(piece.Position);
        object.GetTransform().SetLocalRotation(Engine::Math::Euler(piece.Rotation));
        if (colliders.OwnCollider[i] && piece.Kind == MapLayout::Shape::Box)
        {
            object.AddComponent<Engine::BoxCollider>(piece.Size);
        }
        else if (colliders.OwnCollider[i])
        {
            // Ramps and mesh pieces collide as triangles. These stay in the piece's local space
            // because the object already carries its position and rotation; placed vertices would
            // be moved twice.
            std::vector<glm::vec3> vertices;
            std::vector<uint32_t> indices;
            MapGeometry::LocalTriangles(piece, vertices, indices);
            object.AddComponent<Engine::MeshCollider>(std::move(vertices), std::move(indices));
        }
        object.AddComponent<Engine::MeshRenderer>(MeshOf(piece), Engine::Material::Create(piece.Colour));
        // The ground surface goes on the object that holds the collider. A piece whose collider
        // was merged gets none here, as the layer's merged object below carries it instead.
        if (colliders.OwnCollider[i] && !layout.Surface.empty())
        {
            object.AddComponent<GroundSurface>(layout.Surface);
        }
    }
    // The merged objects keep the parent's origin, so their vertices have to be in the parent's
    // space already. The plan is local and not read again, which is why its arrays can be moved
    // out.
    for (MapColliders::Layer& layer : colliders.Layers)
    {
        Engine::SceneObject& object = Engine::SceneObject::Create(ColliderName(layer.Index), parent);
        object.SetLayer(layer.Index);
        object.AddComponent<Engine::MeshCollider>(std::move(layer.Vertices), std::move(layer.Indices));
        if (!layout.Surface.empty())
        {
            object.AddComponent<GroundSurface>(layout.Surface);
        }
    }
}

std::string MapSceneBuilder::ColliderName(int layer)
{
    return "SolidLayer" + std::to_string(layer);
}

// Player spawns and the other spawns share one parent and differ by component type and name. The
// parent is returned because the map component is later given it to find the points.
Engine::SceneObject& MapSceneBuilder::BuildSpawnPoints(const MapLayout& layout, Engine::Transform& parent)
{
    // A point written on a floor's top face would start the spawner's ray inside the floor, which
    // the ray does not see: the character would drop to whatever lies below. Raised a little, the
    // ray finds the floor the checker found.
    auto raised = [](MapLayout::Point point) {
        // The point is taken by value, so the lift changes only this copy and the layout keeps the
        // height written in the map.
        point.Position.y += MapChecker::PointLift;
        return point;
    };
    Engine::SceneObject& spawns = Engine::SceneObject::Create("SpawnPoints", parent);
    for (size_t i = 0; i < layout.PlayerSpawnPoints.size(); ++i)
    {
        CreateAt("PlayerSpawn" + std::to_string(i), spawns.GetTransform(), raised(layout.PlayerSpawnPoints[i]))
            .AddComponent<Framework::PlayerSpawnPoint>();
    }
    for (size_t i = 0; i < layout.SpawnPoints.size(); ++i)
    {
        CreateAt("Spawn" + std::to_string(i), spawns.GetTransform(), raised(layout.SpawnPoints[i]))
            .AddComponent<SpawnPoint>();
    }
    return spawns;
}

// Finish points are placed exactly where the layout has them, without the lift that spawn points
// get.
Engine::SceneObject& MapSceneBuilder::BuildFinishPoints(const MapLayout& layout, Engine::Transform& parent)
{
    Engine::SceneObject& finishes = Engine::SceneObject::Create("FinishPoints", parent);
    for (size_t i = 0; i < layout.FinishPoints.size(); ++i)
    {
        CreateAt("Finish" + std::to_string(i), finishes.GetTransform(), layout.FinishPoints[i])
            .AddComponent<FinishPoint>();
    }
    return finishes;
}
