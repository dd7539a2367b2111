#pragma once
// The exit button: leaves the running match, which counts as a loss and shows no finish window;
// without a match it does nothing.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class UIButton;
}

namespace Framework::UI
{

class UIExitButton : public Engine::Component
{
public:
    void OnClick();

protected:
    // Finds the button on the same object.
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UIButton> m_Button;
};

} // namespace Framework::UI
