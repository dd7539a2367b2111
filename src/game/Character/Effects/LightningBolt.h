#pragma once
// The lightning strike's look: a jagged white-hot bolt in a blue glow from the sky down to where it
// lands, with a side branch and a flash of light at the foot, flickering out and hiding itself until
// its caster strikes again.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{
class LineRenderer;
class MeshRenderer;
} // namespace Engine

class LightningBolt : public Engine::Component
{
public:
    static constexpr int BoltPoints = 16;
    static constexpr int BranchPoints = 6;

    // bolt: the core line; glow: a wider line along the same path; all parts optional but the bolt.
    LightningBolt(Engine::LineRenderer* bolt, Engine::LineRenderer* glow, Engine::LineRenderer* branch,
                  Engine::MeshRenderer* flash);

    // Seconds from the strike to the effect's removal.
    float Lifetime() const { return m_Lifetime; }
    void SetLifetime(float seconds) { m_Lifetime = seconds; }
    // How far above the landing point the bolt starts.
    void SetHeight(float metres) { m_Height = metres; }
    float Age() const { return m_Age; }

    // Shows a fresh bolt landing at position.
    void Strike(const glm::vec3& position);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Shape();
    void Fade(float left) const;

    Engine::Ref<Engine::LineRenderer> m_Bolt;
    Engine::Ref<Engine::LineRenderer> m_Glow;
    Engine::Ref<Engine::LineRenderer> m_Branch;
    Engine::Ref<Engine::MeshRenderer> m_Flash;
    float m_Lifetime = 0.4f;
    float m_Height = 22.0f;
    float m_Age = 0.0f;
};
