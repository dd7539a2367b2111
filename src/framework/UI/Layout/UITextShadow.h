#pragma once
// A navy copy under a label, a little lower, that follows the label's text: white captions read on
// lava, sky and cream alike, and whoever sets the label's text need not know about the copy.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class UIText;
}

namespace Framework::UI
{

class UITextShadow : public Engine::Component
{
public:
    UITextShadow() = default;
    UITextShadow(Engine::UIText* label, Engine::UIText* shadow);

    // Copies the label's text into the shadow when it changed (each frame does it too).
    void Follow();

protected:
    void OnAfterFrame() override { Follow(); }

private:
    Engine::Ref<Engine::UIText> m_Label;
    Engine::Ref<Engine::UIText> m_Shadow;
};

} // namespace Framework::UI
