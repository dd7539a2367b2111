#pragma once
// The parts every character template shares: the network object, health, the body and its capsule.

namespace Engine
{
class SceneObject;
}

class CharacterBody
{
public:
    static constexpr float Radius = 0.4f;
    static constexpr float Height = 1.8f;

    // Adds the shared components to a character's root, after its character hub.
    static void Build(Engine::SceneObject& root);
};
