/*
 * Scales its own transform evenly by how the screen's aspect compares with the reference, within
 * the two limits.
 */
#include "framework/UI/Shop/UISkinShopResizer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Framework::UI::Shop
{

float UISkinShopResizer::ScaleFor(float screenAspect) const
{
    if (screenAspect <= 0.0f)
    {
        return 1.0f;
    }
    // With the defaults, an aspect of 2.0 gives 1.78 / 2.0 = 0.89, while 4:3 gives 1.33, cut to
    // 1.2.
    return std::clamp(m_ReferenceAspect / screenAspect, m_MinScale, m_MaxScale);
}

void UISkinShopResizer::Resize()
{
    const Engine::RenderSystem* render = Engine::RenderSystem::Find();
    const glm::ivec2 screen = render ? render->ScreenSize() : glm::ivec2(1280, 720);
    // A height of zero becomes aspect 0, for which ScaleFor answers 1.
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 0.0f;
    GetTransform().SetLocalScale(glm::vec3(ScaleFor(aspect)));
}

} // namespace Framework::UI::Shop
