#pragma once
// Gives a character template its ability list (in priority order, with start and stop types, input
// names and animator indices) and its footsteps. Call it after the body, locomotion and animator
// monitor have been added to the root.

class CharacterAbilities;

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
    static constexpr int PushIndex = 10;
    static constexpr int SwingIndex = 11;
    static constexpr int CastFreezeIndex = 12;
    static constexpr int CastLightningIndex = 13;
    static constexpr int FishIndex = 14;
    static constexpr int GetUpIndex = 15;

    static void Build(Engine::SceneObject& root, bool isPlayer);

private:
    static void AddMovementAbilities(Engine::SceneObject& root, bool isPlayer);
    // A bot's legs come first in its list, so that sprinting and crouching scale what they steer.
    static void AddNavigationMovement(CharacterAbilities& abilities);
    // Being frozen, and the freeze, lightning and fishing rod.
    static void AddSpellAbilities(CharacterAbilities& abilities);
    static void AddFootEffects(Engine::SceneObject& root);
    // Knocking others over and being knocked over: the push, the bat and the fall-and-get-up.
    static void AddPushAbilities(CharacterAbilities& abilities);
};
