#pragma once
// The framework's part of every character: carries its fake nickname (drawn when it is created),
// holds its power-ups (starts them, ends them when their time is up) and removes the character from
// the world when the match ends.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Core/GameMatch.h"
#include "framework/Nicknames/FakeNickname.h"
#include "framework/Powerups/PowerUp.h"

#include <memory>
#include <typeinfo>
#include <vector>

class BaseCharacter;

namespace Framework::Character
{

class FrameworkCharacter : public Engine::Component
{
public:
    const Framework::FakeNickname& FakeNickname() const { return m_FakeNickname; }
    // Replaces the drawn name (the spawner does so when two bots of a match drew the same one).
    void SetFakeNickname(Framework::FakeNickname nickname);
    ::BaseCharacter* BaseCharacter() const { return m_Character.Get(); }

    // Configuration (the character template's): appends one power-up instance.
    Powerups::PowerUp& AddPowerUp(std::unique_ptr<Powerups::PowerUp> powerUp);
    template <class T> T& AddPowerUp() { return static_cast<T&>(AddPowerUp(std::make_unique<T>())); }

    const std::vector<std::unique_ptr<Powerups::PowerUp>>& PowerUps() const { return m_PowerUps; }
    // The active power-ups, in start order.
    const std::vector<Powerups::PowerUp*>& ActivePowerUps() const { return m_ActivePowerUps; }

    // The first configured power-up whose class is exactly kind, or nullptr.
    Powerups::PowerUp* GetPowerUp(const std::type_info& kind) const;
    // The first configured power-up that is a T (or a subclass of it), or nullptr.
    template <class T> T* GetPowerUp() const
    {
        for (const auto& powerUp : m_PowerUps)
        {
            if (auto* found = dynamic_cast<T*>(powerUp.get()))
            {
                return found;
            }
        }
        return nullptr;
    }
    bool IsPowerUpActive(const std::type_info& kind) const;
    template <class T> bool IsPowerUpActive() const { return IsPowerUpActive(typeid(T)); }

    // Refused (false, no event) for none or when the power-up's own TryStart refuses; starting an
    // active one restarts its time.
    bool TryStartPowerUp(Powerups::PowerUp* powerUp);
    template <class T> bool TryStartPowerUp() { return TryStartPowerUp(GetPowerUp<T>()); }
    bool TryStopPowerUp(Powerups::PowerUp* powerUp);
    template <class T> bool TryStopPowerUp() { return TryStopPowerUp(GetPowerUp<T>()); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnMatchEnded(GameMatchResult result);
    void InitializePowerUps();
    // Stops every power-up whose time is up, the latest started first.
    void StopExpiredPowerUps();

    Framework::FakeNickname m_FakeNickname;
    Engine::Ref<::BaseCharacter> m_Character;
    std::vector<std::unique_ptr<Powerups::PowerUp>> m_PowerUps;
    std::vector<Powerups::PowerUp*> m_ActivePowerUps;
};

} // namespace Framework::Character
