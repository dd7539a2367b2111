/*
 * Keeps the text of one label equal to another's by comparing the two after each frame.
 */
#include "framework/UI/Layout/UITextShadow.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace Framework::UI
{
UITextShadow::UITextShadow(Engine::UIText* label, Engine::UIText* shadow) : m_Label(label), m_Shadow(shadow)
{
}


void UITextShadow::Follow()
{
    const Engine::UIText* label = m_Label.Get();
    Engine::UIText* shadow = m_Shadow.Get();
    // The comparison spares a SetText on frames where nothing changed; with either widget gone
    // this does nothing.
    if (label && shadow && shadow->Text() != label->Text())
    {
        shadow->SetText(label->Text());
    }
}

} // namespace Framework::UI
