#pragma once
// One power-up button of the match screen: its picture, its price, the key that presses it and a
// ring draining while the power-up runs. A press starts the power-up of the button's kind on the
// player's character and takes the price once; with too few coins the price and the coin counters
// shake, and a press while the power-up still runs shakes the button: nothing starts, nothing is paid.

#include "engine/core/Ref.h"
#include "framework/UI/Monitors/CharacterMonitor.h"

#include <cstdint>
#include <string>
#include <typeinfo>

namespace Engine
{
class SceneObject;
class UIButton;
class UIText;
} // namespace Engine

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Framework::Powerups
{
class PowerUp;
}

namespace Framework::UI::Powerups
{

class UIPowerUpTimer;

class UIPowerUpButton : public CharacterMonitor
{
public:
    static constexpr int32_t DefaultPrice = 100;
    // The cool-down every button shows after any start when power-ups are free.
    static constexpr int32_t FreeCoolDownSeconds = 8;

    struct Parts
    {
        UIPowerUpTimer* Timer = nullptr;
        Engine::SceneObject* PriceObject = nullptr;
        Engine::UIText* PriceText = nullptr;
        // The key's badge and where the key is written in it; may be absent.
        Engine::SceneObject* KeyBadge = nullptr;
        Engine::UIText* KeyText = nullptr;
        // Another coin counter to shake with the UI manager's (the match screen's own); may be absent.
        Engine::SceneObject* CoinCounter = nullptr;
    };

    UIPowerUpButton() = default;
    // kind: the power-up's type name ("Game.PowerUps.Bat"); useButton: the named input button that
    // presses it ("PowerUp1": a key and a pad button, rebindable).
    UIPowerUpButton(std::string kind, int32_t price, std::string useButton, const Parts& parts);

    int32_t Price() const { return m_Price; }
    const std::string& PowerUpKind() const { return m_PowerUp; }
    const std::string& UseButton() const { return m_UseButton; }
    UIPowerUpTimer* Timer() const { return m_UITimer.Get(); }
    Engine::SceneObject* PriceObject() const { return m_PriceObject.Get(); }

    void OnAttachCharacter(BaseCharacter* character) override;
    void OnClick();
    void OnPowerUpStartStop(Framework::Powerups::PowerUp* powerUp, bool isStart);
    // The price in the tag, lava red while the balance falls short of it.
    void Refresh(int32_t unused = 0);
    // The key in its badge (none while the touch controls are in use), each time the button shows.
    void RefreshKey();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    static bool FreePowerUps();
    const std::type_info* Kind();
    void Unsubscribe();

    int32_t m_Price = DefaultPrice;
    std::string m_PowerUp;
    std::string m_UseButton;
    const std::type_info* m_Kind = nullptr;
    Engine::Ref<UIPowerUpTimer> m_UITimer;
    Engine::Ref<Engine::SceneObject> m_PriceObject;
    Engine::Ref<Engine::UIText> m_PriceText;
    Engine::Ref<Engine::SceneObject> m_KeyBadge;
    Engine::Ref<Engine::UIText> m_KeyText;
    Engine::Ref<Engine::SceneObject> m_CoinCounter;
    Engine::Ref<Engine::UIButton> m_Button;
    Engine::Ref<Framework::Character::FrameworkCharacter> m_FrameworkCharacter;
    // The scene object whose events it hears, by id: the character may be gone when it lets go.
    int m_ListenedObject = 0;
    bool m_Affordable = true;
};

} // namespace Framework::UI::Powerups
