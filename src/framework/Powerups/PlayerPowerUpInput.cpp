/*
 * Turns button presses into power-up starts: OnStart resolves each binding's kind name to a type,
 * and OnUpdate asks the character for its power-up of that type when the button goes down.
 */
#include "framework/Powerups/PlayerPowerUpInput.h"

#include "controller/Input/PlayerInput.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Powerups/PowerUp.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

namespace Framework::Powerups
{

void PlayerPowerUpInput::OnStart()
{
    m_Input = GetComponent<PlayerInput>();
    m_Character = GetComponent<Framework::Character::FrameworkCharacter>();
    m_Kinds.clear();
    for (const Binding& binding : m_Bindings)
    {
        const auto* kind = Kitbase::TypeEnumRegistry<PowerUp>::Find(binding.Kind);
        // An unknown kind still takes a slot, since m_Kinds and m_Bindings share one index.
        m_Kinds.push_back(kind ? &kind->Type() : nullptr);
    }
}

void PlayerPowerUpInput::OnUpdate()
{
    const PlayerInput* input = m_Input.Get();
    Framework::Character::FrameworkCharacter* character = m_Character.Get();
    if (!input || !character)
    {
        return;
    }
    // Both sizes are tested because SetBindings can change m_Bindings without touching m_Kinds.
    for (size_t i = 0; i < m_Bindings.size() && i < m_Kinds.size(); ++i)
    {
        if (!m_Kinds[i] || !input->GetButtonDown(m_Bindings[i].Button))
        {
            continue;
        }
        PowerUp* powerUp = character->GetPowerUp(*m_Kinds[i]);
        if (powerUp && !powerUp->IsActive())
        {
            character->TryStartPowerUp(powerUp);
        }
    }
}

} // namespace Framework::Powerups
