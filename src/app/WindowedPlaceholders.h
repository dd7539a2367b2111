#pragma once
// Stand-in looks for the windowed game until map art exists: plain boxes for map colliders that
// have nothing drawn.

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
