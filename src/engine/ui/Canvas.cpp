/*
 * Derives the scale between reference units and screen pixels, and keeps the canvas registered
 * with the UISystem only while it is enabled. Layout itself is handed to that shared system.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void Canvas::OnCreate()
{
    if (!GetComponent<RectTransform>())
    {
        Owner().AddComponent<RectTransform>();
    }
    UISystem::Get();
}

void Canvas::OnEnable()
{
    UISystem::Get().Register(*this);
}

void Canvas::OnDisable()
{
    if (UISystem* system = UISystem::Find())
    {
        system->Unregister(*this);
    }
}

glm::ivec2 Canvas::ScreenSize() const
{
    if (m_FixedScreenSize.x > 0 && m_FixedScreenSize.y > 0)
    {
        return m_FixedScreenSize;
    }
    if (RenderSystem* render = RenderSystem::Find())
    {
        glm::ivec2 size = render->ScreenSize();
        if (size.x > 0 && size.y > 0)
        {
            return size;
        }
    }
    return glm::ivec2(1280, 720);
}

float Canvas::ScaleFactor() const
{
    glm::vec2 screen(ScreenSize());
    // Held to at least 1 on each axis, so the ratios below never divide by zero.
    glm::vec2 reference = glm::max(m_ReferenceResolution, glm::vec2(1.0f));
    // Blending the two ratios in log space keeps 2x wider and 2x narrower symmetric.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    // With a 1920 x 1080 reference, a 3840 x 1080 screen and match 0.5, the logs are 1 and 0,
    // giving 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Layout()
{
    UISystem::Get().Layout();
}

} // namespace Engine
