#pragma once
// How a navigation mesh is built: the voxel grid, the agent it is made for, and the reach of the
// off-mesh links generated along its edges. Part of the build cache's key.

#include <cstdint>

namespace Engine
{

struct NavMeshBuildSettings
{
    float CellSize = 0.15f;
    float CellHeight = 0.1f;
    float AgentRadius = 0.4f;
    float AgentHeight = 1.8f;
    // Highest step the agent walks up.
    float AgentMaxClimb = 0.5f;
    // Steepest slope in degrees that is walkable.
    float AgentMaxSlope = 50.0f;
    // Generated drop-down links: floor at most this far below an edge.
    float MaxDropHeight = 3.0f;
    // Generated jump-across links: a gap this wide at most (horizontal, edge to landing)...
    float MaxJumpDistance = 2.4f;
    // ...landing at most this much higher than the take-off (and at most MaxDropHeight lower).
    float MaxJumpUp = 0.8f;
    // Spacing of the samples taken along boundary edges for generated links.
    float LinkSampleSpacing = 1.0f;
    bool GenerateLinks = true;

    // A stable hash of every field, for the build cache.
    uint64_t Hash() const;
};

} // namespace Engine
