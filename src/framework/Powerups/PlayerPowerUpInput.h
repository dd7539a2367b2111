#pragma once
// Fires the player's power-ups from named buttons ("PowerUp1" ... fire bat, booster, ...): a press
// starts the power-up of the button's kind unless it is already running. Stands in for the match
// HUD's power-up buttons.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <typeinfo>
#include <vector>

class PlayerInput;

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Framework::Powerups
{

class PlayerPowerUpInput : public Engine::Component
{
public:
    struct Binding
    {
        std::string Button;
        // The kind's type name ("Game.PowerUps.Bat").
        std::string Kind;
    };

    // Configuration, before the component is created.
    void SetBindings(std::vector<Binding> bindings) { m_Bindings = std::move(bindings); }
    const std::vector<Binding>& Bindings() const { return m_Bindings; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<Binding> m_Bindings;
    // Each binding's kind, found once; nullptr for a kind the game does not have.
    std::vector<const std::type_info*> m_Kinds;
    Engine::Ref<PlayerInput> m_Input;
    Engine::Ref<Framework::Character::FrameworkCharacter> m_Character;
};

} // namespace Framework::Powerups
