/*
 * Keeps one indicator for each successful SetTarget call and repositions them on update while a
 * character is attached. UpdateIndicator projects the target's position plus offset through the
 * camera, then shows the indicator at that point or, when it is out of view, where EdgePoint meets
 * an inset rectangle. Both cases read the screen centre and bounds worked out in OnStart, so
 * placement depends on that having run. The list holds references that can come back empty, so
 * each loop checks Get() before use.
 */
#include "framework/UI/Monitors/OffScreenIndicator.h"

#include "controller/Character/BaseCharacter.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Framework::UI::Monitors
{

void OffScreenIndicator::OnCreate()
{
    CharacterMonitor::OnCreate();
    m_Camera = Engine::Camera::Main();
}

void OffScreenIndicator::OnStart()
{
    UpdateScreenSize();
}

// Bounds are half-extents from the centre, not screen coordinates: a 1920 by 1080 screen with a
// share of 0.9 gives centre (960, 540) and bounds (864, 486). Without a camera both become zero.
void OffScreenIndicator::UpdateScreenSize()
{
    if (!m_Camera.Get())
    {
        m_Camera = Engine::Camera::Main();
    }
    const Engine::Camera* camera = m_Camera.Get();
    const glm::vec2 size = camera ? camera->ScreenSize() : glm::vec2(0.0f);
    m_ScreenCentre = glm::vec3(size.x * 0.5f, size.y * 0.5f, 0.0f);
    m_ScreenBounds = glm::vec3(size.x * 0.5f * m_ScreenBoundOffset, size.y * 0.5f * m_ScreenBoundOffset, 0.0f);
}

void OffScreenIndicator::OnAttachCharacter(BaseCharacter* character)
{
    CharacterMonitor::OnAttachCharacter(character);
    for (const Engine::Ref<Indicator>& indicator : m_Indicators)
    {
        if (Indicator* shown = indicator.Get())
        {
            shown->Owner().SetActive(true);
        }
    }
}

Indicator* OffScreenIndicator::SetTarget(Engine::SceneObject& target, const glm::vec3& offset)
{
    if (!m_IndicatorTemplate)
    {
        return nullptr;
    }
    Indicator* indicator = m_IndicatorTemplate->Instantiate(GetTransform()).GetComponent<Indicator>();
    if (!indicator)
    {
        return nullptr;
    }
    indicator->SetTarget(&target, offset);
    m_Indicators.emplace_back(indicator);
    // There is no player to measure the distance from yet, so the indicator stays hidden until
    // OnAttachCharacter switches it on.
    if (!Character())
    {
        indicator->Owner().SetActive(false);
    }
    else if (target.ActiveInHierarchy())
    {
        UpdateIndicator(*indicator);
    }
    return indicator;
}

// Removes only the first match, so a target added twice needs two calls.
void OffScreenIndicator::RemoveTarget(const Engine::SceneObject& target)
{
    for (auto it = m_Indicators.begin(); it != m_Indicators.end(); ++it)
    {
        Indicator* indicator = it->Get();
        if (indicator && indicator->Target() == &target)
        {
            Engine::Runtime::Current().Destroy(indicator->Owner());
            m_Indicators.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

void OffScreenIndicator::RemoveAllTargets()
{
    for (const Engine::Ref<Indicator>& indicator : m_Indicators)
    {
        if (Indicator* found = indicator.Get())
        {
            Engine::Runtime::Current().Destroy(found->Owner());
        }
    }
    m_Indicators.clear();
}

void OffScreenIndicator::OnUpdate()
{
    if (!Character())
    {
        return;
    }
    for (const Engine::Ref<Indicator>& indicator : m_Indicators)
    {
        if (Indicator* found = indicator.Get())
        {
            UpdateIndicator(*found);
        }
    }
}

glm::vec3 OffScreenIndicator::EdgePoint(const glm::vec3& screenPoint, const glm::vec3& centre,
                                        const glm::vec3& bounds, float& angle)
{
    glm::vec3 d = screenPoint - centre;
    if (d.z < 0.0f)
    {
        d = -d;
    }
    angle = std::atan2(d.y, d.x);
    const float slope = std::tan(angle);
    // Start at the left or right edge and follow the slope; if that overshoots the top or bottom,
    // stop there instead. With bounds (864, 486), an offset of (2000, 500) has slope 0.25 and ends
    // at (864, 216), while (100, 1000) has slope 10, reaches 8640 and is pulled back to (48.6,
    // 486).
    float x = d.x > 0.0f ? bounds.x : -bounds.x;
    float y = slope * x;
    if (y > bounds.y || y < -bounds.y)
    {
        y = y > 0.0f ? bounds.y : -bounds.y;
        x = y / slope;
    }
    return glm::vec3(x + centre.x, y + centre.y, 0.0f);
}

void OffScreenIndicator::UpdateIndicator(Indicator& indicator)
{
    const Engine::SceneObject* target = indicator.Target();
    const BaseCharacter* character = Character();
    if (!m_Camera.Get())
    {
        m_Camera = Engine::Camera::Main();
    }
    const Engine::Camera* camera = m_Camera.Get();
    // A target that is gone stays listed until its caller removes it.
    if (!target || !character || !camera)
    {
        return;
    }
    const glm::vec3 point = target->GetTransform().Position() + indicator.Offset();
    const glm::vec3 from = character->GetTransform().Position();
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    const glm::vec2 size(m_ScreenCentre.x * 2.0f, m_ScreenCentre.y * 2.0f);
    // Depth is tested as well because a point behind the camera can still project inside the
    // screen rectangle.
    const bool onScreen = screen.z > 0.0f && screen.x > 0.0f && screen.x < size.x && screen.y > 0.0f && screen.y < size.y;
    const int metres = static_cast<int>(std::floor(glm::length(from - point)));
    if (onScreen)
    {
        const float dx = screen.x - m_ScreenCentre.x;
        const float dy = screen.y - m_ScreenCentre.y;
        indicator.Show(glm::vec2(screen), std::atan2(dy, dx), true, metres);
        return;
    }
    float angle = 0.0f;
    const glm::vec3 edge = EdgePoint(screen, m_ScreenCentre, m_ScreenBounds, angle);
    indicator.Show(glm::vec2(edge), angle, false, metres);
}

} // namespace Framework::UI::Monitors
