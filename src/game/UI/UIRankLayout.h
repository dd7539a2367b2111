#pragma once
// The menu's rank widget built in code: a dark pill with the rank's icon, its title and the points
// bar, the "+N RP" tag under it, registered as the template the menu's rank slot copies.

namespace Engine
{
class Resources;
class SceneObject;
} // namespace Engine

namespace Game::UI
{

class UIRankLayout
{
public:
    // The template of one flying point image of UIRankAnimation.
    static constexpr const char* PointTemplate = "Templates/UI/RankPoint";

    static void Register(Engine::Resources& resources);
    // The widget on root, which fills its slot.
    static void Build(Engine::SceneObject& root);
};

} // namespace Game::UI
