#pragma once
// The lightning strike's look: a jagged bright bolt from the sky down to where it lands, with a side
// branch and a flash of light at the foot, fading out and removing itself after a moment.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class LineRenderer;
class MeshRenderer;
} // namespace Engine

class LightningBolt : public Engine::Component
{
public:
    static constexpr int BoltPoints = 14;
    static constexpr int BranchPoints = 6;

    LightningBolt(Engine::LineRenderer* bolt, Engine::LineRenderer* branch, Engine::MeshRenderer* flash);

    // Seconds from the strike to the effect's removal.
    float Lifetime() const { return m_Lifetime; }
    void SetLifetime(float seconds) { m_Lifetime = seconds; }
    // How far above the landing point the bolt starts.
    void SetHeight(float metres) { m_Height = metres; }
    float Age() const { return m_Age; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Shape();
    void Fade(float left) const;

    Engine::Ref<Engine::LineRenderer> m_Bolt;
    Engine::Ref<Engine::LineRenderer> m_Branch;
    Engine::Ref<Engine::MeshRenderer> m_Flash;
    float m_Lifetime = 0.4f;
    float m_Height = 30.0f;
    float m_Age = 0.0f;
};
