/*
 * Draws a jagged line and its fork once at creation, then fades them by age until the owner is
 * destroyed. Shape places the points with random kinks; Fade alone writes widths, colours and the
 * flash's size, first at full strength and then from OnUpdate. m_Lifetime sets both the pace of
 * the fade and the moment of removal.
 */
#include "game/Character/Effects/LightningBolt.h"

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>
#include <glm/vec4.hpp>

namespace
{
constexpr glm::vec4 BoltColour{0.85f, 0.92f, 1.0f, 1.0f};
constexpr float BoltWidth = 0.22f;
constexpr float BranchWidth = 0.1f;
constexpr float FlashAlpha = 0.55f;
} // namespace

LightningBolt::LightningBolt(Engine::LineRenderer* bolt, Engine::LineRenderer* branch,
                             Engine::MeshRenderer* flash)
    : m_Bolt(bolt), m_Branch(branch), m_Flash(flash)
{
}

void LightningBolt::OnCreate()
{
    // The points are placed only here, so a height set after creation has no effect.
    Shape();
    Fade(1.0f);
}

// The bolt zigzags down from the sky, its kinks largest halfway; the branch forks off its upper half.
void LightningBolt::Shape()
{
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    const glm::vec3 foot = GetTransform().Position();
    Engine::LineRenderer* bolt = m_Bolt.Get();
    if (!bolt)
    {
        return;
    }
    bolt->SetUseWorldSpace(true);
    bolt->SetPositionCount(BoltPoints);
    for (int i = 0; i < BoltPoints; ++i)
    {
        const float u = static_cast<float>(i) / static_cast<float>(BoltPoints - 1);
        // No spread at the ends keeps the bolt's foot exactly on the landing point. At i = 6, u is
        // 0.46 and the spread about 1.59; with a height of 30 that point hangs about 16.2 up.
        const float spread = (i == 0 || i == BoltPoints - 1) ? 0.0f : 1.6f * std::sin(u * Engine::Math::Pi);
        const glm::vec3 kink(random.Range(-spread, spread), 0.0f, random.Range(-spread, spread));
        bolt->SetPosition(i, foot + glm::vec3(0.0f, m_Height * (1.0f - u), 0.0f) + kink);
    }
    if (Engine::LineRenderer* branch = m_Branch.Get())
    {
        branch->SetUseWorldSpace(true);
        branch->SetPositionCount(BranchPoints);
        // Point 4 of 14, about 20.8 up for a height of 30. It is read back from the bolt so that
        // the fork starts on the kinked line.
        glm::vec3 point = bolt->GetPosition(BoltPoints / 3);
        const glm::vec3 away =
            Engine::Math::Normalize(glm::vec3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f)));
        for (int i = 0; i < BranchPoints; ++i)
        {
            branch->SetPosition(i, point);
            // Six points take five steps, so the branch ends 5 to 10 below its fork.
            point += away * random.Range(0.6f, 1.4f) + glm::vec3(0.0f, -random.Range(1.0f, 2.0f), 0.0f);
        }
    }
}

void LightningBolt::OnUpdate()
{
    m_Age += Engine::Time::DeltaTime();
    if (m_Age >= m_Lifetime)
    {
        // Destroy is asked for once only, even if another update comes before the object is gone.
        if (!Owner().IsDestroying())
        {
            Engine::Runtime::Current().Destroy(Owner());
        }
        return;
    }
    // A strike flickers: bright, dimmer, bright again, then dies away.
    const float left = 1.0f - m_Age / m_Lifetime;
    // The strength switches every 0.05 s. At age 0.06 of 0.4, 0.85 is left and the dim phase makes
    // it about 0.47.
    const float flicker = (static_cast<int>(m_Age / 0.05f) % 2 == 0) ? 1.0f : 0.55f;
    Fade(left * flicker);
}

void LightningBolt::Fade(float left) const
{
    if (Engine::LineRenderer* bolt = m_Bolt.Get())
    {
        // The width shrinks only to 40 percent; the alpha takes the line to nothing.
        bolt->SetWidth(BoltWidth * (0.4f + 0.6f * left));
        bolt->SetColour(glm::vec4(BoltColour.r, BoltColour.g, BoltColour.b, left));
    }
    if (Engine::LineRenderer* branch = m_Branch.Get())
    {
        branch->SetWidth(BranchWidth * (0.4f + 0.6f * left));
        branch->SetColour(glm::vec4(BoltColour.r, BoltColour.g, BoltColour.b, left * 0.8f));
    }
    if (Engine::MeshRenderer* flash = m_Flash.Get())
    {
        Engine::Material& material = flash->GetMaterial();
        glm::vec4 colour = material.Colour();
        colour.a = FlashAlpha * left;
        material.SetColour(colour);
        // Grows from 1 to 2.5 times as the light dies, pulsing with the flicker.
        flash->GetTransform().SetLocalScale(glm::vec3(1.0f + 1.5f * (1.0f - left)));
    }
}
