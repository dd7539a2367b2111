#pragma once
// Where an alignment puts a block inside a larger one, as fractions of the room to spare: x from the
// left (0) to the right (1), y from the top (0) to the bottom (1). Labels and layout groups share it.

#include "engine/render/TextAnchor.h"

#include <glm/vec2.hpp>

namespace Engine
{

inline glm::vec2 AnchorFraction(TextAnchor anchor)
{
    // The anchors run row by row from the upper one, each row from left to right.
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

} // namespace Engine
