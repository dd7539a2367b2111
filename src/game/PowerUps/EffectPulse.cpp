/*
 * Computes scale and spin from the clock alone on each update, so no error builds up and objects
 * with equal settings pulse in step.
 */
#include "game/PowerUps/EffectPulse.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Game::PowerUps
{

void EffectPulse::Configure(float amount, float rate, float spin)
{
    m_Amount = amount;
    m_Rate = rate;
    m_Spin = spin;
}

void EffectPulse::OnUpdate()
{
    const float now = Engine::Time::Now();
    Engine::Transform& transform = GetTransform();
    // Replaces the local scale outright: an amount of 0.05 swings it between 0.95 and 1.05.
    transform.SetLocalScale(glm::vec3(1.0f + m_Amount * std::sin(now * m_Rate)));
    if (m_Spin != 0.0f)
    {
        // Wrapping keeps the angle small however long the game runs: 90 degrees per second after 5
        // seconds is 450, which becomes 90.
        transform.SetLocalRotation(glm::angleAxis(glm::radians(std::fmod(now * m_Spin, 360.0f)), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

} // namespace Game::PowerUps
