#pragma once
// Gives a character template its ability list (in priority order, with start and stop types, input
// names and animator indices) and its footsteps. Call it after the body, locomotion and animator
// monitor have been added to the root.

namespace Engine
{
class SceneObject;
}

class CharacterAbilitiesSetup
{
public:
    // "AbilityIndex" values the character's animator controller has states for.
    static constexpr int JumpIndex = 1;
    static constexpr int FallIndex = 2;
    static constexpr int CrouchIndex = 3;
    static constexpr int ClimbIndex = 4;

    static void Build(Engine::SceneObject& root, bool isPlayer);

private:
    static void AddMovementAbilities(Engine::SceneObject& root);
    static void AddFootEffects(Engine::SceneObject& root);
};
