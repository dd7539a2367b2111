#pragma once
// Closes the popup it sits on when Esc or the pad's B comes while it is shown. It closes on the next
// frame, so whoever else hears that back (the menu quits on it) still sees the popup open and leaves
// it alone.

#include "engine/scene/Component.h"

#include <functional>

namespace Framework::UI
{

class UICloseOnBack : public Engine::Component
{
public:
    UICloseOnBack() = default;
    explicit UICloseOnBack(std::function<void()> close) : m_Close(std::move(close)) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnBack() { m_CloseWanted = true; }

    std::function<void()> m_Close;
    bool m_CloseWanted = false;
    int m_Listener = 0;
};

} // namespace Framework::UI
