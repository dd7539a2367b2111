#pragma once
// Stand-in looks for the windowed game until skins and map art exist: primitive body parts on the
// bones of every character of a match, and plain boxes for map colliders that have nothing drawn.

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
    // Dresses every character of the running match and the loaded map; safe to call again.
    void DressMatch();
    // Primitive limbs and a head on the bones of a humanoid character (once; again does nothing).
    static void DressCharacter(Engine::SceneObject& character, bool isPlayer, int colourIndex);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void DressColliders();
};

} // namespace App
