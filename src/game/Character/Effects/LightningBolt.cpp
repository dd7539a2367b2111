#include "game/Character/Effects/LightningBolt.h"

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <glm/vec4.hpp>

namespace
{
constexpr glm::vec4 CoreColour{0.95f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 GlowColour{0.45f, 0.6f, 1.0f, 0.45f};
constexpr float CoreWidth = 0.16f;
constexpr float GlowWidth = 0.7f;
constexpr float BranchWidth = 0.09f;
constexpr float FlashAlpha = 0.6f;
// The share of the lifetime the strike stays at full brightness before it dies away.
constexpr float HoldShare = 0.5f;

glm::vec4 WithAlpha(const glm::vec4& colour, float alpha)
{
    return {colour.r, colour.g, colour.b, alpha};
}
} // namespace

LightningBolt::LightningBolt(Engine::LineRenderer* bolt, Engine::LineRenderer* glow,
                             Engine::LineRenderer* branch, Engine::MeshRenderer* flash)
    : m_Bolt(bolt), m_Glow(glow), m_Branch(branch), m_Flash(flash)
{
}

void LightningBolt::OnCreate()
{
    Shape();
    Fade(1.0f);
}

void LightningBolt::Strike(const glm::vec3& position)
{
    GetTransform().SetPosition(position);
    m_Age = 0.0f;
    Shape();
    Fade(1.0f);
    Owner().SetActive(true);
}

// The bolt zigzags down from the sky as a random walk about the vertical through the landing
// point, pulled back onto it near the ground; the branch forks off its upper part.
void LightningBolt::Shape()
{
    Engine::LineRenderer* bolt = m_Bolt.Get();
    if (!bolt)
    {
        return;
    }
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    const glm::vec3 foot = GetTransform().Position();
    bolt->SetUseWorldSpace(true);
    bolt->SetPositionCount(BoltPoints);
    glm::vec3 drift(0.0f);
    for (int i = 0; i < BoltPoints; ++i)
    {
        const float u = static_cast<float>(i) / static_cast<float>(BoltPoints - 1);
        drift += glm::vec3(random.Range(-1.4f, 1.4f), 0.0f, random.Range(-1.4f, 1.4f));
        const float pull = i == BoltPoints - 1 ? 0.0f : std::min(1.0f, (1.0f - u) * 2.5f);
        bolt->SetPosition(i, foot + glm::vec3(0.0f, m_Height * (1.0f - u), 0.0f) + drift * pull);
    }
    if (Engine::LineRenderer* glow = m_Glow.Get())
    {
        glow->SetUseWorldSpace(true);
        glow->SetPositionCount(BoltPoints);
        for (int i = 0; i < BoltPoints; ++i)
        {
            glow->SetPosition(i, bolt->GetPosition(i));
        }
    }
    if (Engine::LineRenderer* branch = m_Branch.Get())
    {
        branch->SetUseWorldSpace(true);
        branch->SetPositionCount(BranchPoints);
        glm::vec3 point = bolt->GetPosition(BoltPoints / 3);
        const glm::vec3 away =
            Engine::Math::Normalize(glm::vec3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f)));
        for (int i = 0; i < BranchPoints; ++i)
        {
            branch->SetPosition(i, point);
            point += away * random.Range(0.6f, 1.4f) + glm::vec3(0.0f, -random.Range(1.0f, 2.0f), 0.0f);
        }
    }
}

void LightningBolt::OnUpdate()
{
    m_Age += Engine::Time::DeltaTime();
    if (m_Age >= m_Lifetime)
    {
        Owner().SetActive(false);
        return;
    }
    // A strike flickers at full strength for a moment, then dies away.
    const float hold = m_Lifetime * HoldShare;
    const float left = m_Age < hold ? 1.0f : 1.0f - (m_Age - hold) / (m_Lifetime - hold);
    const float flicker = (static_cast<int>(m_Age / 0.05f) % 2 == 0) ? 1.0f : 0.7f;
    Fade(left * flicker);
}

void LightningBolt::Fade(float left) const
{
    if (Engine::LineRenderer* bolt = m_Bolt.Get())
    {
        bolt->SetWidth(CoreWidth * (0.5f + 0.5f * left));
        bolt->SetColour(WithAlpha(CoreColour, left));
    }
    if (Engine::LineRenderer* glow = m_Glow.Get())
    {
        glow->SetWidth(GlowWidth * (0.6f + 0.4f * left));
        glow->SetColour(WithAlpha(GlowColour, GlowColour.a * left));
    }
    if (Engine::LineRenderer* branch = m_Branch.Get())
    {
        branch->SetWidth(BranchWidth * (0.5f + 0.5f * left));
        branch->SetColour(WithAlpha(CoreColour, left * 0.85f));
    }
    if (Engine::MeshRenderer* flash = m_Flash.Get())
    {
        Engine::Material& material = flash->GetMaterial();
        material.SetColour(WithAlpha(material.Colour(), FlashAlpha * left * left));
        flash->GetTransform().SetLocalScale(glm::vec3(0.6f + 1.2f * (1.0f - left)));
    }
}
