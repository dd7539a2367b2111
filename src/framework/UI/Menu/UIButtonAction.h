#pragma once
// What a click on the button of the same object does: a menu button is a subclass that says it in
// OnClick; this base finds the button and listens to it while the component lives.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class UIButton;
}

namespace Framework::UI
{

class UIButtonAction : public Engine::Component
{
public:
    virtual void OnClick() = 0;

protected:
    // Finds the button on the same object.
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UIButton> m_Button;
};

} // namespace Framework::UI
