#pragma once
// The parts every character template shares: the network object, health, the physics body with its
// capsule, the skin parent wearing a default skin and the animator, locomotion and its handler, input for the player, and abilities.

namespace Engine
{
class SceneObject;
}

class CharacterTuning;

class CharacterBody
{
public:
    static constexpr const char* SkinParentName = "Skin";
    static constexpr const char* DefaultSkinName = "DefaultSkin";

    // Adds the shared components to a character's root, after its character hub.
    static void Build(Engine::SceneObject& root, bool isPlayer);

private:
    static void AddPhysics(Engine::SceneObject& root, const CharacterTuning& tuning);
    static void AddAnimation(Engine::SceneObject& root, const CharacterTuning& tuning);
    static void AddLocomotion(Engine::SceneObject& root, const CharacterTuning& tuning, bool isPlayer);
};
