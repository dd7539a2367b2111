/*
 * Turns a click or the named input button into an attempt to start one kind of power-up, and
 * charges coins if it starts. Clicks and key presses both end in OnClick, which checks the
 * balance, the cool-down and whether the power-up is running before it asks the character to start
 * it. The timer is not driven from there: it follows the start and stop events of the attached
 * character, received in OnPowerUpStartStop. When power-ups are free, the price check and payment
 * are skipped and a start of any kind sets this button's timer. The coin listener lives only while
 * the button is enabled, the event subscription until the character changes or the button is
 * destroyed.
 */
#include "framework/UI/Powerups/UIPowerUpButton.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/Events.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/Coins.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Powerups/PowerUp.h"
#include "framework/Settings/DangerPalette.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Powerups/UIPowerUpTimer.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/UIManager.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

#include <string>

namespace Framework::UI::Powerups
{
namespace
{
// Used for both subscribing and unsubscribing, so the two calls name the same button, method and
// label.
Kitbase::Action<Framework::Powerups::PowerUp*, bool> StartStopAction(UIPowerUpButton* button)
{
    return Kitbase::Action<Framework::Powerups::PowerUp*, bool>::Bind(button, &UIPowerUpButton::OnPowerUpStartStop,
                                                                       "OnPowerUpStartStop");
}

Kitbase::Action<int32_t> CoinsAction(UIPowerUpButton* button)
{
    return Kitbase::Action<int32_t>::Bind(button, &UIPowerUpButton::Refresh, "Refresh");
}

// What a key is called on its cap; empty for keys without a short name.
std::string KeyCap(Engine::Key key)
{
    // The arithmetic relies on letters, digits and function keys each being consecutive in
    // Engine::Key: C is 2 past A and gives "C", and F5 is 4 past F1 and gives "F5".
    const int code = static_cast<int>(key);
    if (key >= Engine::Key::A && key <= Engine::Key::Z)
    {
        return std::string(1, static_cast<char>('A' + code - static_cast<int>(Engine::Key::A)));
    }
    if (key >= Engine::Key::Num0 && key <= Engine::Key::Num9)
    {
        return std::string(1, static_cast<char>('0' + code - static_cast<int>(Engine::Key::Num0)));
    }
    if (key >= Engine::Key::F1 && key <= Engine::Key::F12)
    {
        return "F" + std::to_string(code - static_cast<int>(Engine::Key::F1) + 1);
    }
    return {};
}

void Shake(Engine::SceneObject* object)
{
    if (object)
    {
        UIManager::DoShake(object->GetTransform());
    }
}
} // namespace

UIPowerUpButton::UIPowerUpButton(std::string kind, int32_t price, std::string useButton, const Parts& parts)
    : m_Price(price), m_PowerUp(std::move(kind)), m_UseButton(std::move(useButton)), m_UITimer(parts.Timer),
      m_PriceObject(parts.PriceObject), m_PriceText(parts.PriceText), m_KeyBadge(parts.KeyBadge), m_KeyText(parts.KeyText),
      m_CoinCounter(parts.CoinCounter)
{
}

// Without loaded data this is false, so prices apply.
bool UIPowerUpButton::FreePowerUps()
{
    const FrameworkData* data = FrameworkManager::FrameworkData();
    return data && data->ABFreePowerups();
}

// Looks the type up by name on first use and keeps it. A failed lookup is not remembered, so the
// next call tries again, and callers must handle null.
const std::type_info* UIPowerUpButton::Kind()
{
    if (!m_Kind)
    {
        if (const auto* kind = Kitbase::TypeEnumRegistry<Framework::Powerups::PowerUp>::Find(m_PowerUp))
        {
            m_Kind = &kind->Type();
        }
    }
    return m_Kind;
}

void UIPowerUpButton::OnCreate()
{
    CharacterMonitor::OnCreate();
    m_Button = GetComponent<Engine::UIButton>();
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UIPowerUpButton::OnClick);
    }
    if (Engine::UIText* price = m_PriceText.Get())
    {
        price->SetText(std::to_string(m_Price));
    }
    if (FreePowerUps())
    {
        if (Engine::SceneObject* tag = m_PriceObject.Get())
        {
            tag->SetActive(false);
        }
    }
    // Reports a wrong name early; otherwise the only sign would be a button whose clicks start
    // nothing.
    if (!Kind())
    {
        Engine::Log::Error("[UIPowerUpButton] No power-up kind named " + m_PowerUp + ".");
    }
}

void UIPowerUpButton::OnDestroy()
{
    CharacterMonitor::OnDestroy();
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().RemoveListener(this, &UIPowerUpButton::OnClick);
    }
    Unsubscribe();
}

void UIPowerUpButton::OnEnable()
{
    Coins::OnValueChanged().AddListener(CoinsAction(this));
    // The balance may have changed while the button was disabled and not listening, so the colour
    // is brought up to date at once.
    Refresh();
    RefreshKey();
}

void UIPowerUpButton::OnDisable()
{
    Coins::OnValueChanged().RemoveListener(CoinsAction(this));
}

// The argument exists to fit the coin event and is ignored; the balance is read afresh. The result
// only picks the price colour, as OnClick compares the balance itself.
void UIPowerUpButton::Refresh(int32_t)
{
    m_Affordable = FreePowerUps() || Coins::Value() >= m_Price;
    if (Engine::UIText* price = m_PriceText.Get())
    {
        const glm::vec4 refused = Settings::DangerPalette::Danger(Settings::DangerPalette::ColourBlindSafeChosen());
        price->SetColour(m_Affordable ? UIArt::White : refused);
    }
}

void UIPowerUpButton::RefreshKey()
{
    Engine::UIText* cap = m_KeyText.Get();
    const Engine::Input* input = Engine::Input::Find();
    if (!cap || !input)
    {
        return;
    }
    // The key may have been rebound since the last match.
    const Engine::ButtonBinding* binding = input->Bindings().FindButton(m_UseButton);
    // Only the first bound key is shown. A missing binding, one without keys, or a key KeyCap has
    // no name for gives an empty string, which hides the badge below.
    const std::string name = binding && !binding->Keys.empty() ? KeyCap(binding->Keys.front()) : std::string();
    cap->SetText(name);
    // A player on the touch controls has no keys to be told about.
    const auto* touch = Engine::Runtime::Current().FindObjectOfType<UITouchControls>(true);
    if (Engine::SceneObject* badge = m_KeyBadge.Get())
    {
        badge->SetActive(!name.empty() && !(touch && touch->AlwaysShown()));
    }
}

void UIPowerUpButton::OnUpdate()
{
    const Engine::Input* input = Engine::Input::Find();
    // Keys typed into a text field (the chat) are letters, not presses; a paused game takes none.
    if (input && !input->TextInputActive() && Engine::Time::TimeScale() != 0.0f && !m_UseButton.empty() &&
        input->GetButtonDown(m_UseButton))
    {
        // Takes the same path as a click, so the same checks and price apply.
        OnClick();
    }
}

void UIPowerUpButton::Unsubscribe()
{
    if (m_ListenedObject != 0)
    {
        Kitbase::EventHandler::Unsubscribe(m_ListenedObject, Events::OnPowerUpStartStop, StartStopAction(this));
        m_ListenedObject = 0;
    }
}

void UIPowerUpButton::OnAttachCharacter(BaseCharacter* character)
{
    // Done while m_ListenedObject still holds the previous character's id; afterwards a null
    // character simply leaves the button with no subscription and no character to act on.
    Unsubscribe();
    CharacterMonitor::OnAttachCharacter(character);
    m_FrameworkCharacter = nullptr;
    if (!character)
    {
        return;
    }
    if (FreePowerUps())
    {
        Owner().SetActive(true);
    }
    m_FrameworkCharacter = character->GetComponent<Framework::Character::FrameworkCharacter>();
    Kitbase::EventHandler::Subscribe(character->Owner(), Events::OnPowerUpStartStop, StartStopAction(this));
    m_ListenedObject = character->Owner().InstanceId();
}

// The order of the checks decides which feedback the player sees: too few coins shakes the price
// and counters, and a cool-down or a running power-up shakes the button. With no character, no
// known kind or no such power-up on the character, the click does nothing.
void UIPowerUpButton::OnClick()
{
    const bool free = FreePowerUps();
    if (!free && Coins::Value() < m_Price)
    {
        Shake(m_PriceObject.Get());
        if (UIManager* ui = UIManager::Instance(); ui && ui->CoinsUI())
        {
            UIManager::DoShake(ui->CoinsUI()->GetTransform());
        }
        Shake(m_CoinCounter.Get());
        return;
    }
    UIPowerUpTimer* timer = m_UITimer.Get();
    // In free mode a start of another kind also sets this timer, so asking only whether this
    // button's own power-up is active would miss the shared cool-down.
    if (free && timer && timer->Value() > 0)
    {
        Shake(&Owner());
        return;
    }
    Framework::Character::FrameworkCharacter* character = m_FrameworkCharacter.Get();
    const std::type_info* kind = Kind();
    Framework::Powerups::PowerUp* powerUp = character && kind ? character->GetPowerUp(*kind) : nullptr;
    if (!powerUp)
    {
        return;
    }
    if (powerUp->IsActive())
    {
        Shake(&Owner());
        return;
    }
    // Coins are taken only once the start has succeeded, so a refused start costs nothing. A
    // balance of 250 and a price of 100 leave 150.
    if (character->TryStartPowerUp(powerUp) && !free)
    {
        Coins::SetValue(Coins::Value() - m_Price);
    }
}

void UIPowerUpButton::OnPowerUpStartStop(Framework::Powerups::PowerUp* powerUp, bool isStart)
{
    const bool free = FreePowerUps();
    // The null test must come before typeid, which throws when given a dereferenced null pointer
    // of a polymorphic type. The comparison is on the exact type, so a class derived from this
    // button's kind does not match.
    if (!free && (!powerUp || !Kind() || typeid(*powerUp) != *Kind()))
    {
        return;
    }
    UIPowerUpTimer* timer = m_UITimer.Get();
    if (!Owner().ActiveInHierarchy() || !timer)
    {
        return;
    }
    if (!isStart)
    {
        timer->StopTimer();
        return;
    }
    // The power-up can be null here only in free mode, where the fixed cool-down is used instead
    // of its duration.
    timer->StartTimer(free ? FreeCoolDownSeconds : (powerUp ? powerUp->Duration() : 0));
}

} // namespace Framework::UI::Powerups
