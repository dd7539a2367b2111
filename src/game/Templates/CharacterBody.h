#pragma once
// The parts every character template shares: the network object, health, the physics body with its
// capsule, the animated skeleton, locomotion and its handler, input for the player, and abilities.

namespace Engine
{
class SceneObject;
}

class CharacterTuning;

class CharacterBody
{
public:
    // Adds the shared components to a character's root, after its character hub.
    static void Build(Engine::SceneObject& root, bool isPlayer);

private:
    static void AddPhysics(Engine::SceneObject& root, const CharacterTuning& tuning);
    static void AddAnimation(Engine::SceneObject& root, const CharacterTuning& tuning);
    static void AddLocomotion(Engine::SceneObject& root, const CharacterTuning& tuning, bool isPlayer);
};
