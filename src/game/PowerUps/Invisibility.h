#pragma once
// The invisibility power-up: the character's skin turns to a faint see-through shimmer, and nobody
// can knock it over while it lasts.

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

    void OnPowerUpStart() override;
    void OnPowerUpStop() override;

private:
    std::shared_ptr<Engine::Material> m_InvisibleMaterial;
};

} // namespace Game::PowerUps
