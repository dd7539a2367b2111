#pragma once
// Gives the keyboard and pad focus to the button on its object whenever that object is shown, so
// Enter or the pad's A presses the screen's main button (PLAY on the menu, Next after a match).

#include "engine/scene/Component.h"

namespace Framework::UI
{

class UIFocusOnShow : public Engine::Component
{
protected:
    // The first showing comes with the start (a screen built and hidden at once never takes focus);
    // every later one with the enabling.
    void OnStart() override { Focus(); }
    void OnEnable() override;

private:
    void Focus();
};

} // namespace Framework::UI
