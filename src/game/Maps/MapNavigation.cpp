#include "game/Maps/MapNavigation.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/runtime/Runtime.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapGeometry.h"
#include "game/Templates/BotBrainSettings.h"
#include "game/Templates/CharacterTuning.h"
#include "kitbase/Utils/LayerManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// FNV-1a over raw bytes: stable across runs, which is all the cache key needs.
class Hasher
{
public:
    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            m_Hash = (m_Hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <class T> void Add(const T& value) { Add(&value, sizeof(T)); }
    uint64_t Value() const { return m_Hash; }

private:
    uint64_t m_Hash = 14695981039346656037ull;
};

uint64_t SourceKey(const Engine::NavMeshSource& source, const Engine::NavMeshBuildSettings& settings)
{
    Hasher hasher;
    hasher.Add(source.Vertices.data(), source.Vertices.size() * sizeof(glm::vec3));
    hasher.Add(source.Indices.data(), source.Indices.size() * sizeof(uint32_t));
    for (const Engine::NavLinkSource& link : source.Links)
    {
        hasher.Add(link.Start);
        hasher.Add(link.End);
        hasher.Add(link.Kind);
        hasher.Add(link.Bidirectional);
        hasher.Add(link.Area.data(), link.Area.size());
    }
    hasher.Add(settings.Hash());
    return hasher.Value();
}

Engine::NavLinkKind KindOf(MapLayout::LinkKind kind)
{
    switch (kind)
    {
    case MapLayout::LinkKind::DropDown:
        return Engine::NavLinkKind::DropDown;
    case MapLayout::LinkKind::Manual:
        return Engine::NavLinkKind::Manual;
    case MapLayout::LinkKind::JumpAcross:
        break;
    }
    return Engine::NavLinkKind::JumpAcross;
}

} // namespace

Engine::NavMeshBuildSettings MapNavigation::Settings()
{
    // The map checker may run before the game (--check-map): then the built-in values, which are
    // the shipped ones for the body and the links.
    static const CharacterTuning defaultTuning;
    static const BotBrainSettings defaultBrain;
    const bool running = Engine::Runtime::Exists();
    const CharacterTuning& tuning = running ? CharacterTuning::Find(CharacterTuning::BotPath) : defaultTuning;
    const BotBrainSettings& brain = running ? BotBrainSettings::Find() : defaultBrain;
    Engine::NavMeshBuildSettings settings;
    // The mesh keeps only a cell's margin from rims, not the body's radius: a bot takes off for a
    // jump where the mesh ends, and a player would take off at the rim itself. Walls do not need
    // more, as the locomotion slides the body along them.
    settings.AgentRadius = std::min(tuning.CapsuleRadius, settings.CellSize);
    settings.AgentHeight = tuning.CapsuleHeight;
    // A step the body only just makes is jumped rather than walked: the mesh climbs a little less.
    settings.AgentMaxClimb = tuning.MaxStepHeight * 0.9f;
    settings.MaxJumpDistance = brain.JumpLinkDistance;
    settings.MaxJumpUp = brain.JumpLinkUp;
    settings.MaxDropHeight = brain.DropLinkHeight;
    return settings;
}

void MapNavigation::AddLinks(const MapLayout& layout, Engine::NavMeshSource& source)
{
    for (const MapLayout::NavLink& link : layout.NavLinks)
    {
        source.Links.push_back({link.Start, link.End, KindOf(link.Kind), link.Area, link.Bidirectional});
    }
}

Engine::NavMeshSource MapNavigation::SourceOf(const MapLayout& layout)
{
    Engine::NavMeshSource source;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    for (const MapLayout::Piece& piece : layout.Geometry)
    {
        if (((Kitbase::LayerManager::SolidObjectLayers >> piece.Layer) & 1) == 0)
        {
            continue;
        }
        vertices.clear();
        indices.clear();
        MapGeometry::AddPlacedTriangles(piece, vertices, indices);
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            source.AddTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        }
    }
    AddLinks(layout, source);
    return source;
}

std::filesystem::path MapNavigation::CacheFolder()
{
    std::filesystem::path base;
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && std::filesystem::path(cacheHome).is_absolute())
    {
        base = cacheHome;
    }
    else if (const char* home = std::getenv("HOME"); home && *home)
    {
        base = std::filesystem::path(home) / ".cache";
    }
    else
    {
        base = std::filesystem::temp_directory_path();
    }
    return base / "molten-summit" / "navmesh";
}

std::shared_ptr<Engine::NavMesh> MapNavigation::BuildOrLoad(const LavaMapFile& map, Engine::SceneObject& geometry,
                                                            std::string& error)
{
    Engine::NavMeshSource source;
    source.AddColliders(geometry, static_cast<uint32_t>(Kitbase::LayerManager::SolidObjectLayers));
    AddLinks(map.Layout(), source);
    const Engine::NavMeshBuildSettings settings = Settings();
    const uint64_t key = SourceKey(source, settings);
    const std::filesystem::path file = CacheFolder() / (map.SceneName() + ".navmesh");
    if (std::unique_ptr<Engine::NavMesh> cached = Engine::NavMesh::Load(file, key))
    {
        return cached;
    }
    std::unique_ptr<Engine::NavMesh> built = Engine::NavMesh::Build(source, settings, error);
    if (!built)
    {
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string saveError;
    if (ec || !built->Save(file, key, saveError))
    {
        // The game plays on with the mesh it built; the next load builds it again.
        Engine::Log::Warning("navigation cache " + file.string() + " not written: " +
                             (ec ? ec.message() : saveError));
    }
    return built;
}
