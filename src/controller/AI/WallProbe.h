#pragma once
// Finds the wall a character is about to climb: the near-vertical face ahead of it, whose ledge a
// hang only catches when the character faces it squarely.

#include <cstdint>
#include <glm/vec3.hpp>

namespace Controller::AI
{

class WallProbe
{
public:
    // Looks from feet toward the link's far end (toEnd, flattened), at chest height and just under
    // the end's height, up to reach metres; on a hit with a near-vertical face, the horizontal
    // direction straight into the wall.
    static bool FindWall(const glm::vec3& feet, const glm::vec3& toEnd, uint32_t layerMask, glm::vec3& into);
};

} // namespace Controller::AI
