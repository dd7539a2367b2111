#pragma once
// Looks the windowed game makes for itself: the skins' shop icons drawn from their models, and until
// map art exists plain boxes for map colliders that have nothing drawn.

#include "engine/scene/Component.h"

namespace Engine
{
class SceneObject;
}

namespace App
{

class WindowedPlaceholders : public Engine::Component
{
public:
    // Dresses the loaded map; safe to call again.
    void DressMatch();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void DressColliders();
};

} // namespace App
