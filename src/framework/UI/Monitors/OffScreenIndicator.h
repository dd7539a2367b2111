#pragma once
// Points at targets in the world: over a target in view it shows a ring, and for one out of view an
// arrow at the screen's edge turned towards it; each says how many metres the player is from it.
// Targets are added by SetTarget; none are by default.

#include "engine/core/Ref.h"
#include "framework/UI/Monitors/CharacterMonitor.h"
#include "framework/UI/Monitors/Indicator.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Engine
{
class Camera;
class SceneObject;
class Template;
} // namespace Engine

namespace Framework::UI::Monitors
{

class OffScreenIndicator : public CharacterMonitor
{
public:
    static constexpr float DefaultScreenBoundOffset = 0.9f;

    OffScreenIndicator() = default;
    // indicatorTemplate: builds one Indicator at its root.
    explicit OffScreenIndicator(const Engine::Template* indicatorTemplate) : m_IndicatorTemplate(indicatorTemplate) {}

    void SetScreenBoundOffset(float share) { m_ScreenBoundOffset = share; }
    const glm::vec3& ScreenCentre() const { return m_ScreenCentre; }
    const glm::vec3& ScreenBounds() const { return m_ScreenBounds; }
    const std::vector<Engine::Ref<Indicator>>& Indicators() const { return m_Indicators; }

    void OnAttachCharacter(BaseCharacter* character) override;
    // One more indicator, for target's position plus offset.
    Indicator* SetTarget(Engine::SceneObject& target, const glm::vec3& offset = glm::vec3(0.0f));
    void RemoveTarget(const Engine::SceneObject& target);
    void RemoveAllTargets();

    // The point on the edge bounds towards an off-screen point (pixels, z = depth) and the angle
    // from the centre to it in radians; a point behind the camera is mirrored first.
    static glm::vec3 EdgePoint(const glm::vec3& screenPoint, const glm::vec3& centre, const glm::vec3& bounds,
                               float& angle);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void UpdateScreenSize();
    void UpdateIndicator(Indicator& indicator);

    float m_ScreenBoundOffset = DefaultScreenBoundOffset;
    const Engine::Template* m_IndicatorTemplate = nullptr;
    Engine::Ref<Engine::Camera> m_Camera;
    glm::vec3 m_ScreenCentre{0.0f};
    glm::vec3 m_ScreenBounds{0.0f};
    std::vector<Engine::Ref<Indicator>> m_Indicators;
};

} // namespace Framework::UI::Monitors
