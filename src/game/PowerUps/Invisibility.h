#pragma once
// The invisibility power-up: the character's skin turns to a faint see-through shimmer for others (the
// player sees its own body as a clearer ghost, so it knows it is hidden), and nobody can knock it over
// while it lasts.

#include "framework/Powerups/PowerUp.h"

#include <memory>

namespace Engine
{
class Material;
}

namespace Game::PowerUps
{

class Invisibility : public Framework::Powerups::PowerUp
{
public:
    Invisibility();

    const std::shared_ptr<Engine::Material>& InvisibleMaterial() const { return m_InvisibleMaterial; }
    void SetInvisibleMaterial(std::shared_ptr<Engine::Material> material) { m_InvisibleMaterial = std::move(material); }

    // What the local player sees of its own hidden body.
    const std::shared_ptr<Engine::Material>& SelfMaterial() const { return m_SelfMaterial; }

    void OnPowerUpStart() override;
    void OnPowerUpStop() override;

private:
    void SetSkinMaterial(std::shared_ptr<Engine::Material> material) const;

    std::shared_ptr<Engine::Material> m_InvisibleMaterial;
    std::shared_ptr<Engine::Material> m_SelfMaterial;
};

} // namespace Game::PowerUps
