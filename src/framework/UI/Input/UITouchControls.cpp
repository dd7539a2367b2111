/*
 * Gathers what the touch widgets write into one scripted input source, which is created on first
 * use. While there is no input system, the writes are dropped.
 */
#include "framework/UI/Input/UITouchControls.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"

namespace Framework::UI
{

void UITouchControls::SetAlwaysShown(bool shown)
{
    m_AlwaysShown = shown;
    if (Engine::SceneObject* controls = m_Controls.Get())
    {
        controls->SetActive(shown);
    }
}

Engine::ScriptedInput* UITouchControls::Script()
{
    if (!m_Script)
    {
        // A failed lookup is not remembered, so the next write tries again. Once added, the source
        // is reused, so this object adds just one.
        if (Engine::Input* input = Engine::Input::Find())
        {
            m_Script = &input->AddScripted();
        }
    }
    return m_Script;
}

void UITouchControls::SetAxis(std::string_view axis, float value)
{
    if (Engine::ScriptedInput* script = Script())
    {
        script->SetAxis(axis, value);
    }
}

void UITouchControls::Press(std::string_view button)
{
    if (Engine::ScriptedInput* script = Script())
    {
        script->Press(button);
    }
}

void UITouchControls::Release(std::string_view button)
{
    if (Engine::ScriptedInput* script = Script())
    {
        script->Release(button);
    }
}

void UITouchControls::OnDisable()
{
    // Tests the field rather than calling Script(), which could create a source merely to reset
    // it.
    if (m_Script)
    {
        m_Script->Reset();
    }
}

} // namespace Framework::UI
