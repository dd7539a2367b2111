// A map's colliders: one triangle mesh per layer holding the surfaces one can touch. Pieces exactly
// on top of others and faces buried in a box add nothing; a surface shared with a box's own
// surface stays. The built scene keeps an object with a renderer per piece.

#include "game/Maps/MapColliders.h"

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapSceneBuilder.h"

#include <gtest/gtest.h>

namespace
{

MapLayout::Piece Box(glm::vec3 position, glm::vec3 size, int layer = 0, glm::vec3 rotation = glm::vec3(0.0f))
{
    MapLayout::Piece piece;
    piece.Position = position;
    piece.Size = size;
    piece.Layer = layer;
    piece.Rotation = rotation;
    return piece;
}

TEST(MapColliders, OnlyWhatOneCanTouchGetsACollider)
{
    MapLayout::Piece ramp = Box({0, 0, 0}, {1, 1, 1});
    ramp.Kind = MapLayout::Shape::Ramp;
    const struct
    {
        const char* Label;
        std::vector<MapLayout::Piece> Pieces;
        std::vector<bool> Own;         // a few pieces: which get a collider of their own
        std::vector<size_t> Triangles; // merged: the triangles of each layer, in layer order
    } cases[] = {
        {"one box", {Box({0, 0, 0}, {2, 2, 2})}, {true}, {12}},
        {"the same box three times",
         {Box({0, 0, 0}, {2, 2, 2}), Box({0, 0, 0}, {2, 2, 2}), Box({0, 0, 0}, {2, 2, 2})},
         {true, false, false},
         {12}},
        {"a box inside a box",
         {Box({0, 0, 0}, {4, 4, 4}), Box({0.5f, 0, 0}, {1, 1, 1})},
         {true, false},
         {12}},
        {"a turned box inside a box",
         {Box({0, 0, 0}, {4, 4, 4}), Box({0, 0, 0}, {1, 1, 1}, 0, {0, 45, 30})},
         {true, false},
         {12}},
        {"a ramp inside a box", {Box({0, 0, 0}, {4, 4, 4}), ramp}, {true, false}, {12}},
        // Where two boxes meet, neither face can be reached.
        {"two boxes face to face",
         {Box({0, 0, 0}, {2, 2, 2}), Box({2, 0, 0}, {2, 2, 2})},
         {true, true},
         {20}},
        // The face of each that lies inside the other is gone; the outer faces stay.
        {"overlapping boxes", {Box({0, 0, 0}, {2, 2, 2}), Box({1, 0, 0}, {2, 2, 2})}, {true, true}, {20}},
        // A slab flush with a floor adds nothing to it: its top and bottom are the floor's.
        {"a slab flush with a floor",
         {Box({0, 0, 0}, {4, 1, 4}), Box({0, 0, 0}, {2, 1, 2})},
         {true, false},
         {12}},
        // Two slabs of one top face: the earlier keeps it; the later's top is covered, its sides
        // stick out.
        {"slabs sharing a top face",
         {Box({0, 0, 0}, {2, 1, 2}), Box({0, -1, 0}, {2, 3, 2})},
         {true, true},
         {20}},
        {"a box inside a box of another layer",
         {Box({0, 0, 0}, {4, 4, 4}), Box({0, 0, 0}, {1, 1, 1}, 3)},
         {true, true},
         {12, 12}},
    };
    for (const auto& c : cases)
    {
        MapLayout layout;
        layout.Geometry = c.Pieces;
        const MapColliders::Plan few = MapColliders::Build(layout);
        EXPECT_EQ(few.OwnCollider, c.Own) << c.Label;
        EXPECT_TRUE(few.Layers.empty()) << c.Label;

        const MapColliders::Plan merged = MapColliders::Build(layout, 1);
        EXPECT_EQ(merged.OwnCollider, std::vector<bool>(c.Pieces.size(), false)) << c.Label;
        std::vector<size_t> triangles;
        for (const MapColliders::Layer& layer : merged.Layers)
        {
            ASSERT_EQ(layer.Indices.size() % 3, 0u);
            triangles.push_back(layer.Indices.size() / 3);
        }
        EXPECT_EQ(triangles, c.Triangles) << c.Label;
    }
}

struct BuiltMap
{
    std::vector<Engine::MeshRenderer*> Renderers;
    std::vector<Engine::Collider*> Colliders;
};

// HighSpawn with extra pieces on its floor, built in runtime's scene.
BuiltMap Build(const std::vector<MapLayout::Piece>& extra)
{
    std::vector<std::string> errors;
    std::unique_ptr<LavaMapFile> map =
        LavaMapFile::ReadFile(std::string(MS_SOURCE_DIR) + "/tests/data/maps/HighSpawn.json", errors);
    EXPECT_NE(map, nullptr);
    MapLayout layout = map->Layout();
    layout.Geometry.insert(layout.Geometry.end(), extra.begin(), extra.end());
    map->SetLayout(layout);
    std::string error;
    EXPECT_TRUE(MapSceneBuilder::Build(*map, error)) << error;
    BuiltMap built;
    Engine::Runtime::Current().FindObjectsOfType(built.Renderers);
    Engine::Runtime::Current().FindObjectsOfType(built.Colliders);
    return built;
}

float GroundBelow(float x, float z)
{
    Engine::RaycastHit hit;
    EXPECT_TRUE(Engine::Physics::Raycast({x, 5.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    return hit.Point.y;
}

TEST(MapColliders, AMapOfFewPiecesKeepsAColliderPerPieceThatCanBeTouched)
{
    Engine::Runtime runtime;
    // A copy of the floor on top of it, and a box buried in it.
    const BuiltMap built = Build({Box({0, -1.5f, 0}, {30, 3, 30}), Box({3, -2, 3}, {1, 1, 1})});
    ASSERT_EQ(built.Renderers.size(), 4u);
    size_t withCollider = 0;
    for (Engine::MeshRenderer* renderer : built.Renderers)
    {
        withCollider += renderer->GetComponent<Engine::Collider>() ? 1 : 0;
    }
    EXPECT_EQ(withCollider, 2u) << "the floor and the basement; the copy and the buried box add nothing";
    EXPECT_NEAR(GroundBelow(0.0f, 0.0f), 0.0f, 1e-4f);
}

TEST(MapColliders, AMapOfManyPiecesHasOneMeshColliderPerLayerAndARendererPerPiece)
{
    Engine::Runtime runtime;
    std::vector<MapLayout::Piece> steps;
    for (int i = 0; i < 300; ++i)
    {
        // Slabs standing 0.1 m out of the floor, one beside the other.
        steps.push_back(Box({-12.0f + 0.08f * static_cast<float>(i), 0.0f, 5.0f}, {0.05f, 0.2f, 1.0f}));
    }
    const BuiltMap built = Build(steps);
    EXPECT_EQ(built.Renderers.size(), 302u);
    for (Engine::MeshRenderer* renderer : built.Renderers)
    {
        EXPECT_EQ(renderer->GetComponent<Engine::Collider>(), nullptr);
        EXPECT_EQ(renderer->GetTransform().Parent()->Owner().Name(), "Geometry");
    }
    size_t meshes = 0;
    for (Engine::Collider* collider : built.Colliders)
    {
        if (auto* mesh = dynamic_cast<Engine::MeshCollider*>(collider))
        {
            ++meshes;
            EXPECT_EQ(mesh->Owner().Name(), MapSceneBuilder::ColliderName(0));
            EXPECT_EQ(mesh->GetTransform().Parent()->Owner().Name(), "Geometry");
        }
    }
    EXPECT_EQ(meshes, 1u);
    EXPECT_NEAR(GroundBelow(-12.0f, 5.0f), 0.1f, 1e-4f) << "on a slab";
    EXPECT_NEAR(GroundBelow(-11.96f, 5.0f), 0.0f, 1e-4f) << "between two slabs";
    EXPECT_NEAR(GroundBelow(5.0f, -5.0f), 0.0f, 1e-4f) << "on the floor";
}

} // namespace
