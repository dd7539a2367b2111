#pragma once
// The solid surfaces of a map layout, for the colliders the scene builder makes. A layer of up to a
// few hundred pieces keeps a collider per piece, their exact shapes (boxes with the rounded edges
// box colliders have); a bigger one is merged into one triangle mesh, whose cost follows the
// surfaces one can touch, not the number of pieces. Either way a piece exactly on top of another
// adds nothing, nor does a surface buried in a box or lying on an earlier box's same face.

#include "game/Maps/MapLayout.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

class MapColliders
{
public:
    // A layer with this many distinct pieces or more is merged.
    static constexpr size_t MergeFrom = 256;

    struct Layer
    {
        int Index = 0;
        std::vector<glm::vec3> Vertices; // in the frame of the map
        std::vector<uint32_t> Indices;   // three per triangle
    };
    struct Plan
    {
        // Per piece: whether it gets its own collider (in a layer that is not merged); a piece
        // nothing can touch gets none.
        std::vector<bool> OwnCollider;
        // The merged layers, in layer order.
        std::vector<Layer> Layers;
    };

    static Plan Build(const MapLayout& layout, size_t mergeFrom = MergeFrom);
};
