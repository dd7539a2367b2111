#pragma once
// The body of lava that rises over a lava map: a glowing slab whose top face is at its position,
// a trigger that kills every character touching it, and the liquid a camera inside it sees.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

class BaseCharacter;

namespace Engine
{
class LiquidVolume;
class MeshRenderer;
} // namespace Engine

class LavaObject : public Engine::Component
{
public:
    // The slab reaches this far to the sides and below its top face.
    static constexpr glm::vec3 Size{400.0f, 60.0f, 400.0f};

    // Nothing to prepare: the lava is ready once copied.
    void Initialize() {}

    // Fills root with the lava's parts: this component, the trigger and the surface's renderer.
    static void Build(Engine::SceneObject& root);
    // Whether the character's shield power-up is up: the lava spares it then.
    static bool IsShieldActive(const BaseCharacter& character);

    // Takes the colours of the palette the player chose (the game's own or the colour-blind-safe one).
    void ApplyPalette();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override { Touch(other); }
    void OnTriggerStay(Engine::Collider& other) override { Touch(other); }

private:
    // Kills the living, unshielded character whose collider touches the lava.
    void Touch(Engine::Collider& other);

    Engine::Ref<Engine::MeshRenderer> m_Surface;
    Engine::Ref<Engine::LiquidVolume> m_Inside;
};
