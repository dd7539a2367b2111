#pragma once
// The templates of the power-ups' visible objects, built in code: the shield's bubble, the booster's
// glow at the feet and the bat held in the hand.

namespace Engine
{
class Resources;
class SceneObject;
} // namespace Engine

namespace Game::PowerUps
{

class PowerUpEffectTemplates
{
public:
    static void Register(Engine::Resources& resources);

    static void BuildShieldBubble(Engine::SceneObject& root);
    static void BuildBoosterGlow(Engine::SceneObject& root);
    static void BuildBat(Engine::SceneObject& root);
};

} // namespace Game::PowerUps
