#pragma once
// The looks of the spells on the characters, registered in the resources under "Templates/": the
// lightning strike, the fishing rod with its line and the ice around a frozen body; and the icy
// texture a frozen skin wears.

#include <memory>

namespace Engine
{
class Resources;
class SceneObject;
class Texture;
} // namespace Engine

class PowerUpEffects
{
public:
    static constexpr const char* Lightning = "Templates/Lightning";
    static constexpr const char* FishingRod = "Templates/FishingRod";
    static constexpr const char* FrozenIce = "Templates/FrozenIce";

    static void Register(Engine::Resources& resources);
    // Pale blue ice with white frost cracks; the same picture every run.
    static std::shared_ptr<Engine::Texture> MakeFreezeTexture();

private:
    static void BuildLightning(Engine::SceneObject& root);
    static void BuildFishingRod(Engine::SceneObject& root);
    static void BuildFrozenIce(Engine::SceneObject& root);
};
