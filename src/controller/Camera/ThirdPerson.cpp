#include "controller/Camera/ThirdPerson.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Controller::Camera
{
namespace
{
struct Turn
{
    float Pitch;
    float Yaw;
};

// The spots tried, by preference: rising over what is behind, then swinging to either side, then
// both, then dropping under a low ceiling.
constexpr Turn Alternatives[] = {{25.0f, 0.0f},  {50.0f, 0.0f},   {0.0f, 35.0f},   {0.0f, -35.0f},
                                 {25.0f, 35.0f}, {25.0f, -35.0f}, {0.0f, 70.0f},   {0.0f, -70.0f},
                                 {-20.0f, 0.0f}};
// Metres of reach one degree of turn must buy, so that the smallest turn that clears the view wins.
constexpr float ReachPerDegree = 0.004f;
// The spot already chosen keeps its place unless another is clearly better, so the view does not
// flicker between two sides.
constexpr float KeepBonus = 0.3f;
// Steepest the rig looks down while rising over an obstacle.
constexpr float MaxAvoidingPitch = 80.0f;
} // namespace

void ThirdPerson::Activate(float yaw, float pitch)
{
    ViewType::Activate(yaw, pitch);
    m_TargetPitch = m_TargetYaw = m_AvoidancePitch = m_AvoidanceYaw = 0.0f;
}

glm::quat ThirdPerson::Orbit(float pitch, float yaw) const
{
    float turned = Pitch() + pitch;
    if (pitch > 0.0f)
    {
        turned = std::min(turned, std::max(MaxAvoidingPitch, Pitch()));
    }
    return Engine::Math::Euler(turned, Yaw() + yaw, 0.0f);
}

float ThirdPerson::Reach(const glm::vec3& anchor, float pitch, float yaw, glm::vec3& position) const
{
    const glm::vec3 arm = Orbit(pitch, yaw) * m_LookOffset;
    const float distance = glm::length(arm);
    position = anchor + arm;
    if (distance <= 1e-5f)
    {
        return 0.0f;
    }
    const glm::vec3 direction = arm / distance;
    // The probe starts one radius out so that it does not begin inside the character's own head.
    float hitDistance = 0.0f;
    glm::vec3 stop;
    if (CastProbe(anchor + direction * CollisionRadius(), direction, distance, hitDistance, stop))
    {
        position = stop;
        return glm::length(stop - anchor);
    }
    return distance;
}

void ThirdPerson::ChooseAvoidance(const glm::vec3& anchor, float reach)
{
    const float wanted = std::min(m_MinDistance, glm::length(m_LookOffset));
    if (reach >= wanted)
    {
        m_TargetPitch = m_TargetYaw = 0.0f;
        return;
    }
    float bestScore = reach;
    Turn best{0.0f, 0.0f};
    glm::vec3 unused;
    for (const Turn& turn : Alternatives)
    {
        const float score = Reach(anchor, turn.Pitch, turn.Yaw, unused) -
                            ReachPerDegree * (std::abs(turn.Pitch) + std::abs(turn.Yaw)) +
                            (turn.Pitch == m_TargetPitch && turn.Yaw == m_TargetYaw ? KeepBonus : 0.0f);
        if (score > bestScore)
        {
            bestScore = score;
            best = turn;
        }
    }
    m_TargetPitch = best.Pitch;
    m_TargetYaw = best.Yaw;
}

glm::vec3 ThirdPerson::Move()
{
    const glm::vec3 anchor = GetAnchorPosition();
    glm::vec3 position;
    ChooseAvoidance(anchor, Reach(anchor, 0.0f, 0.0f, position));
    const float seconds = m_AvoidanceSeconds;
    const float blend =
        seconds > 0.0f ? 1.0f - std::exp(-std::max(Engine::Time::UnscaledDeltaTime(), 0.0f) / seconds) : 1.0f;
    m_AvoidancePitch += (m_TargetPitch - m_AvoidancePitch) * blend;
    m_AvoidanceYaw += (m_TargetYaw - m_AvoidanceYaw) * blend;
    if (std::abs(m_AvoidancePitch) < 0.1f && std::abs(m_AvoidanceYaw) < 0.1f && m_TargetPitch == 0.0f &&
        m_TargetYaw == 0.0f)
    {
        m_AvoidancePitch = m_AvoidanceYaw = 0.0f;
        return position;
    }
    Reach(anchor, m_AvoidancePitch, m_AvoidanceYaw, position);
    Rig().SetRotation(Orbit(m_AvoidancePitch, m_AvoidanceYaw));
    return position;
}

} // namespace Controller::Camera
