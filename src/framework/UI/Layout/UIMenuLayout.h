#pragma once
// The menu's layout: the logo, the start and exit buttons, and the coin counter at the top left,
// with the right-hand side left free for the shop and the gifts.

namespace Engine
{
class Transform;
class UIButton;
} // namespace Engine

namespace Framework::UI
{

class UICoins;
class UIMenuWindow;

class UIMenuLayout
{
public:
    struct Built
    {
        UIMenuWindow* Window = nullptr;
        UICoins* Coins = nullptr;
        Engine::UIButton* Start = nullptr;
        Engine::UIButton* Exit = nullptr;
    };

    // The menu window under menuUI, and the coin counter beside it.
    static Built Build(Engine::Transform& menuUI);
    // A coin counter (a dark pill, the coin, the balance and a "+" button) at the top left of parent.
    static UICoins& BuildCoins(Engine::Transform& parent);
};

} // namespace Framework::UI
