#pragma once
// Brings the menu to its gift popup with a gift waiting in it (--screen gifts): game time runs fast on
// the menu until the first gift is ready, then at its own pace with the popup open.

#include "engine/scene/Component.h"

namespace App
{

class GiftsScreen : public Engine::Component
{
public:
    // How much faster the menu's time runs until then.
    static constexpr float FastForward = 20.0f;

    // The popup is open with a gift ready in it.
    bool Shown() const { return m_Shown; }

protected:
    void OnUpdate() override;

private:
    bool m_Shown = false;
};

} // namespace App
