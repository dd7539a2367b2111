/*
 * Sets the canvas's reference size and match from the screen's shape. A canvas that is absent or
 * has no area is left as it was.
 */
#include "framework/UI/Layout/UICanvasFit.h"

#include "engine/ui/Canvas.h"

namespace Framework::UI
{

void UICanvasFit::Fit()
{
    Engine::Canvas* canvas = GetComponent<Engine::Canvas>();
    if (!canvas)
    {
        return;
    }
    const glm::vec2 screen(canvas->ScreenSize());
    if (screen.x <= 0.0f || screen.y <= 0.0f)
    {
        return;
    }
    if (screen.x < screen.y)
    {
        // A 1080 by 2340 phone gets 720 by 1560.
        canvas->SetReferenceResolution({m_PortraitWidth, m_PortraitWidth * screen.y / screen.x});
        canvas->SetMatchWidthOrHeight(0.0f);
        return;
    }
    canvas->SetReferenceResolution(m_Landscape);
    const bool wider = screen.x / screen.y > m_Landscape.x / m_Landscape.y;
    canvas->SetMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}

} // namespace Framework::UI
