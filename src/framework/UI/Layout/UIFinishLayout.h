#pragma once
// The finish window's layout: a dimmed match behind a panel with the trophy or the skull, the
// outcome, the reward flying into the coin counter, and the menu, again and next buttons.

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Engine
{
class Transform;
}

namespace Framework::UI::Windows
{
class UIFinishWindow;
}

namespace Framework::UI
{

// Lives on the interface's root: it keeps the templates of the reward and its coins, which every
// showing of the window copies.
class UIFinishLayout : public Engine::Component
{
public:
    UIFinishLayout();

    Windows::UIFinishWindow& Build(Engine::Transform& root);

private:
    Engine::Template m_Coin;
    Engine::Template m_Reward;
};

} // namespace Framework::UI
