#pragma once
// A full-screen window (the menu, the shop, the finish window): opened it is shown and current,
// closed its scene object is inactive. Only one window is current at a time (UIWindowManager).

#include "engine/scene/Component.h"

namespace Framework::UI
{

class UIBaseWindow : public Engine::Component
{
public:
    bool IsOpened() const { return m_IsOpened; }
    void SetIsOpened(bool opened) { m_IsOpened = opened; }

    // silent is handed on to subclasses; the base shows and hides the same either way.
    virtual void Show(bool silent = false);
    virtual void Hide(bool silent = false);

protected:
    // Opened, and placed on its anchor whatever the layout held.
    void OnCreate() override;

private:
    bool m_IsOpened = false;
};

} // namespace Framework::UI
