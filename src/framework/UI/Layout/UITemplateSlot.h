#pragma once
// A place in a screen that a template from the resources fills: the lava game registers the menu's
// rank widget under Rank, and the menu, which cannot know the game, leaves that spot to it.

#include <glm/vec2.hpp>
#include <string_view>

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Framework::UI
{

class UITemplateSlot
{
public:
    // The menu's rank widget, 352 x 100 (a portrait phone's width holds it beside the coins), filling its
    // slot at the top right.
    static constexpr const char* Rank = "Templates/UI/Rank";

    // A widget at a point of parent, with a copy of the template at path filling it when the
    // resources hold one (it stays empty otherwise).
    static Engine::SceneObject& Build(Engine::Transform& parent, std::string_view name,
                                      const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& size,
                                      std::string_view path);
};

} // namespace Framework::UI
