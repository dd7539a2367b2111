#pragma once
// The menu's start button: asks the framework for a game (ignored while a match exists).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class UIButton;
}

namespace Framework::UI
{

class UIStartButton : public Engine::Component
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
