/*
 * Keeps the power-up buttons and the coin counter placed to suit a landscape or a portrait canvas.
 * Enabling the component places them at once; after that each update compares the canvas's current
 * shape with the one last placed and moves things only when the two differ. The placing is a
 * single pass that works out the block's size from the number of buttons, so that on a landscape
 * screen the coins can be set right below it.
 */
#include "framework/UI/Layout/UIHudArrangement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Framework::UI
{
namespace
{
// Buttons in the first row of the block; the rest go under them.
constexpr size_t FirstRow = 4;
// Below the lava countdown and the coins on a phone, where one row of seven would run into the chat's
// buttons down the left edge.
constexpr float PortraitTop = 128.0f;
} // namespace

UIHudArrangement::UIHudArrangement(Engine::RectTransform* block, std::vector<Engine::RectTransform*> buttons,
                                   Engine::RectTransform* coins)
    : m_Block(block), m_Coins(coins)
{
    for (Engine::RectTransform* button : buttons)
    {
        m_Buttons.emplace_back(button);
    }
}

// With no canvas found the answer is landscape, and the search is repeated on the next call. A
// square screen counts as landscape too.
bool UIHudArrangement::IsPortrait()
{
    if (!m_Canvas)
    {
        m_Canvas = Owner().GetComponentInParent<Engine::Canvas>(true);
    }
    const Engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas)
    {
        return false;
    }
    const glm::ivec2 screen = canvas->ScreenSize();
    return screen.x < screen.y;
}

void UIHudArrangement::OnUpdate()
{
    if (IsPortrait() != m_Portrait || !m_Placed)
    {
        Arrange();
    }
}

void UIHudArrangement::Arrange()
{
    Place(IsPortrait());
}

void UIHudArrangement::Place(bool portrait)
{
    m_Portrait = portrait;
    m_Placed = true;
    const size_t count = m_Buttons.size();
    const size_t perRow = FirstRow;
    // Rounds up: seven buttons give (7 + 3) / 4 = 2 rows, so the width is 4 * 98 - 10 = 382 and
    // the height 2 * 132 - 10 = 254.
    const size_t rows = (count + perRow - 1) / perRow;
    const float cell = ButtonSize + Spacing;
    const float width = static_cast<float>(perRow) * cell - Spacing;
    const float height = static_cast<float>(rows) * (ButtonSize + TagHeight + Spacing) - Spacing;
    Engine::RectTransform* block = m_Block.Get();
    if (block)
    {
        if (portrait)
        {
            block->Place({1.0f, 1.0f}, {-Margin, -PortraitTop}, {width, height});
        }
        else
        {
            block->Place({1.0f, 1.0f}, {-Margin, -Margin}, {width, height});
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        Engine::RectTransform* button = m_Buttons[i].Get();
        if (!button)
        {
            // The index still advances, so a button that is gone leaves a gap and the others keep
            // their places.
            continue;
        }
        const size_t row = i / perRow;
        size_t column = i % perRow;
        // The short last row sits against the right edge, under the others.
        const size_t inRow = row + 1 == rows ? count - row * perRow : perRow;
        // With seven buttons the second row holds three, so index 4 moves from column 0 to column
        // 1, at x = 98.
        column += perRow - inRow;
        button->Place({0.0f, 1.0f},
                      {static_cast<float>(column) * cell, -static_cast<float>(row) * (ButtonSize + TagHeight + Spacing)},
                      {ButtonSize, ButtonSize});
    }
    if (Engine::RectTransform* coins = m_Coins.Get())
    {
        const glm::vec2 size = coins->SizeDelta();
        if (portrait)
        {
            coins->Place({1.0f, 1.0f}, {-Margin, -Margin}, size);
        }
        else
        {
            // With two rows the coins land at -20 - 254 - 10 = -284.
            coins->Place({1.0f, 1.0f}, {-Margin, -Margin - height - Spacing}, size);
        }
    }
}

} // namespace Framework::UI
