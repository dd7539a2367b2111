#pragma once
// When a character on a link should jump, as a player would: facing the far side and not still
// running the other way, or, at a wall to climb, square to it (a hang only catches a ledge face on).
// Bots and the player's autopilot judge their jumps by the same rules.

#include <glm/vec3.hpp>

class CharacterLocomotion;

namespace Controller::AI
{

class LinkJump
{
public:
    // Facing the far end (toEnd from the body) within about 25 degrees and, when moving, running
    // toward it within about 45; true when the link has no horizontal direction.
    static bool ReadyToJump(const CharacterLocomotion& locomotion, const glm::vec3& toEnd);
    // Within about 3 degrees of facing straight into the wall (into: the way into it).
    static bool FacesWall(const CharacterLocomotion& locomotion, const glm::vec3& into);
};

} // namespace Controller::AI
