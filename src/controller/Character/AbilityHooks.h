#pragma once
// The calls locomotion and its handlers make into a character's ability list, in one place, so
// movement code builds whether or not the ability framework is part of the build yet.

namespace Engine
{
class Component;
class SceneObject;
} // namespace Engine

class INetworkInputBridge;

class AbilityHooks
{
public:
    // The CharacterAbilities component on the object, or nullptr.
    static Engine::Component* Find(const Engine::SceneObject& character);
    // Clears a permission for every active ability that forbids it; stops once both are forbidden.
    static void CheckInputAllow(Engine::Component* abilities, bool& allowPositional, bool& allowRotational);
    static void UpdatePosition(Engine::Component* abilities);
    static void UpdateRotation(Engine::Component* abilities);
    static void UpdateAbilities(Engine::Component* abilities);
    static void UpdateAbilitiesAfterFrame(Engine::Component* abilities);
    // Stops active abilities whose stop buttons and starts inactive ones whose start buttons this
    // frame's input meets, in list order.
    static void HandleButtons(Engine::Component* abilities, const INetworkInputBridge& input);
};
