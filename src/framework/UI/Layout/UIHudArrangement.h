#pragma once
// Arranges the match screen's power-up buttons for the window's shape: a block of two rows at the
// top right of a landscape screen with the coins under it, and on a portrait phone the same block
// lower, under the lava countdown and the coins, clear of the chat's buttons down the left edge.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class Canvas;
class RectTransform;
}

namespace Framework::UI
{

class UIHudArrangement : public Engine::Component
{
public:
    static constexpr float ButtonSize = 88.0f;
    // Room under each button for its price tag.
    static constexpr float TagHeight = 34.0f;
    static constexpr float Spacing = 10.0f;
    static constexpr float Margin = 20.0f;

    UIHudArrangement() = default;
    UIHudArrangement(Engine::RectTransform* block, std::vector<Engine::RectTransform*> buttons,
                     Engine::RectTransform* coins);

    bool Portrait() const { return m_Portrait; }
    // Places everything for the canvas's shape now (each frame checks it too, cheaply).
    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void OnUpdate() override;

private:
    bool IsPortrait();
    void Place(bool portrait);

    // Found on the first check: asked every frame.
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::RectTransform> m_Block;
    std::vector<Engine::Ref<Engine::RectTransform>> m_Buttons;
    Engine::Ref<Engine::RectTransform> m_Coins;
    bool m_Portrait = false;
    bool m_Placed = false;
};

} // namespace Framework::UI
