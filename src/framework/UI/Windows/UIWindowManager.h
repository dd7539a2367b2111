#pragma once
// Keeps the one current full-screen window: showing a window hides the one shown before it.

#include "engine/core/Ref.h"
#include "kitbase/Singletons/Singleton.h"

namespace Framework::UI
{

class UIBaseWindow;

class UIWindowManager final : public Kitbase::Singleton<UIWindowManager>
{
public:
    UIBaseWindow* CurrentWindow() const { return m_CurrentWindow.Get(); }

    // Hides the current window when it is another one and still opened; window becomes current.
    void OnWindowShowed(UIBaseWindow* window);
    // Hiding a window makes no other one current.
    void OnWindowHided(UIBaseWindow* window) {}

private:
    Engine::Ref<UIBaseWindow> m_CurrentWindow;
};

} // namespace Framework::UI
