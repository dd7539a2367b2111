#pragma once
// The shop window (header with the way back, the coin counter and the page tabs; the skins page
// with the turning model, its buy button and the sorted list; the coins page) and the menu's
// share of it: the Shop button in the right-hand column, the worn skin's model in the left third
// and the nickname field under it.

namespace Engine
{
class Transform;
}

namespace Framework::UI::Shop
{
class UIShopWindow;
}

namespace Framework::UI
{

class UIShopLayout
{
public:
    // Where the studios of the two models stand, far below every map and apart from each other.
    static constexpr float StudioDepth = -1200.0f;

    // The shop window under menuUI (over the menu window, hidden), and the menu's pieces in
    // menuWindow.
    static Shop::UIShopWindow& Build(Engine::Transform& menuUI, Engine::Transform& menuWindow);
    static Shop::UIShopWindow& BuildShopWindow(Engine::Transform& menuUI);
    static void BuildMenuPieces(Engine::Transform& menuWindow, Shop::UIShopWindow& shop);
};

} // namespace Framework::UI
