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
    const glm::vec2 reference = canvas->ReferenceResolution();
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.y <= 0.0f)
    {
        return;
    }
    const bool wider = screen.x / screen.y > reference.x / reference.y;
    canvas->SetMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}

} // namespace Framework::UI
