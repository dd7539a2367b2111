#pragma once
// Picks the match character lying closest to where a caster aims (the camera for the player, the
// body for a bot), at any range and through walls: the freeze, the lightning and the fishing rod.

#include <glm/vec3.hpp>

class BaseCharacter;

namespace Framework::Character
{
class FrameworkCharacter;
}

class AimTargetSearch
{
public:
    // Whether a character may be picked by the caster; the caster itself is never offered.
    using Accept = bool (*)(const BaseCharacter& caster, Framework::Character::FrameworkCharacter& candidate);

    // The player's camera forward (looking slightly down, as cameras do), else the body's forward.
    static glm::vec3 AimDirection(const BaseCharacter& caster);
    // Degrees between the aim and the flat direction from the caster to the target.
    static float AngleToTarget(const glm::vec3& aim, const glm::vec3& from, const glm::vec3& to);
    // The accepted character at the smallest angle, the earlier in the match's list on a tie; nullptr
    // when nobody qualifies or no match runs.
    static Framework::Character::FrameworkCharacter* Find(const BaseCharacter& caster, Accept accept);
};
