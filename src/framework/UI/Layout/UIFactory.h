#pragma once
// Small builders for the screens' common pieces, so each screen's layout reads as a list of what
// it shows: plain rectangles, panels, pictures, labels with a navy outline, and picture buttons.

#include "engine/render/TextAnchor.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace Engine
{
class RectTransform;
class SceneObject;
class Transform;
class UIButton;
class UIImage;
class UIText;
} // namespace Engine

namespace Framework::UI
{

class UIFactory
{
public:
    // An empty widget under parent, filling it.
    static Engine::SceneObject& Node(Engine::Transform& parent, std::string_view name);
    // An empty widget at a point of parent (anchor), offset from it, of a size.
    static Engine::SceneObject& Node(Engine::Transform& parent, std::string_view name, const glm::vec2& anchor,
                                     const glm::vec2& offset, const glm::vec2& size);
    // A picture (or, without it, the fallback colour) filling object.
    static Engine::UIImage& Picture(Engine::SceneObject& object, std::string_view path, const glm::vec4& fallback,
                                    float cornerScale = 1.0f);
    // A one-line label filling object; outlined labels get a navy copy behind them, a few units lower.
    static Engine::UIText& Label(Engine::SceneObject& object, std::string_view text, float size,
                                 const glm::vec4& colour, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                                 bool outlined = false);
    // A wide button: its face picture, an icon at the left (may be empty) and a caption.
    static Engine::UIButton& Button(Engine::SceneObject& object, std::string_view face, const glm::vec4& fallback,
                                    std::string_view icon, std::string_view caption, float captionSize = 44.0f);
    // A round button with an icon in the middle.
    static Engine::UIButton& RoundButton(Engine::SceneObject& object, std::string_view icon);
};

} // namespace Framework::UI
