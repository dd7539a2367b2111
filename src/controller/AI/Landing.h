#pragma once
// When a character moved by a planner stands on the ground again, so the plan can start from where
// it stands: a landing, or the top of a climb. A hanging body can touch the block it jumped from;
// placed there, the plan would stay on the level below once the climb is over. Bots and the
// player's autopilot judge it by the same rules.

class Ability;
class CharacterAbilities;

namespace Controller::AI
{

class Landing
{
public:
    // A change of the grounded state that counts as a landing.
    static bool OnGroundedChanged(const CharacterAbilities* abilities, bool grounded);
    // A start or stop of an ability that counts as one (the end of a climb).
    static bool OnAbilityActive(const Ability* ability, bool active);
};

} // namespace Controller::AI
