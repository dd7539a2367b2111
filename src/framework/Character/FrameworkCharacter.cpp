/*
 * Gives a character its name and skin and runs its power-ups from start to expiry. Creation draws
 * a name and subscribes to the match end; the start then replaces the local player's name, puts on
 * a skin and initializes the power-ups, which must have been added by then. m_PowerUps owns the
 * power-ups, while m_ActivePowerUps only points into it: TryStartPowerUp adds an entry, and
 * TryStopPowerUp or the check made on every update removes it.
 */
#include "framework/Character/FrameworkCharacter.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/Events.h"
#include "controller/Networking/INetworkCharacter.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "controller/Traits/CharacterHealth.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/SaveManager.h"
#include "framework/Nicknames/NicknameDatabase.h"
#include "framework/Skins/SkinManager.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Framework::Character
{

namespace
{
// Shared by OnCreate and OnDestroy so that both pass the same object, method and name, and the
// removal names exactly what was subscribed.
Kitbase::Action<GameMatchResult> EndedAction(FrameworkCharacter* self, void (FrameworkCharacter::*method)(GameMatchResult))
{
    return Kitbase::Action<GameMatchResult>::Bind(self, method, "OnMatchEnded");
}
} // namespace

void FrameworkCharacter::OnCreate()
{
    m_Character = GetComponent<::BaseCharacter>();
    // Two characters of one match wearing the same name would give the bots away.
    std::vector<FrameworkCharacter*> others;
    Engine::Runtime::Current().FindObjectsOfType(others);
    std::vector<std::string> taken;
    for (const FrameworkCharacter* other : others)
    {
        // The search can return this character too. One whose name is still empty has nothing to
        // reserve, so a character avoids just the names drawn before its own.
        if (other != this && !other->m_FakeNickname.Nickname().empty())
        {
            taken.push_back(other->m_FakeNickname.Nickname());
        }
    }
    m_FakeNickname = NicknameDatabase::GetRandomNickname(taken);
    Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, EndedAction(this, &FrameworkCharacter::OnMatchEnded));
    // Every power-up may be active at once: the list never grows during a match.
    m_ActivePowerUps.reserve(m_PowerUps.size());
}

void FrameworkCharacter::OnStart()
{
    // The player is listed under the nickname typed in the menu; only bots need made-up names.
    if (m_Character.Get() && m_Character.Get() == PlayerCharacter::Local())
    {
        m_FakeNickname = Framework::FakeNickname(Engine::Runtime::Current().GetDevice().Language(), FrameworkData::Nickname());
    }
    PutOnSkin();
    InitializePowerUps();
}

void FrameworkCharacter::OnUpdate()
{
    StopExpiredPowerUps();
}

void FrameworkCharacter::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, EndedAction(this, &FrameworkCharacter::OnMatchEnded));
}

void FrameworkCharacter::SetFakeNickname(Framework::FakeNickname nickname)
{
    m_FakeNickname = std::move(nickname);
}

Powerups::PowerUp& FrameworkCharacter::AddPowerUp(std::unique_ptr<Powerups::PowerUp> powerUp)
{
    // The vector holds pointers, so its growth moves those and not the power-ups: the returned
    // reference and the entries in m_ActivePowerUps stay valid.
    m_PowerUps.push_back(std::move(powerUp));
    return *m_PowerUps.back();
}

void FrameworkCharacter::InitializePowerUps()
{
    for (const auto& powerUp : m_PowerUps)
    {
        powerUp->Initialize(*this);
    }
}

Powerups::PowerUp* FrameworkCharacter::GetPowerUp(const std::type_info& kind) const
{
    for (const auto& powerUp : m_PowerUps)
    {
        // Compares the dynamic class exactly, so a subclass of kind does not match, unlike the
        // template overload, which accepts it through dynamic_cast.
        if (typeid(*powerUp) == kind)
        {
            return powerUp.get();
        }
    }
    return nullptr;
}

bool FrameworkCharacter::IsPowerUpActive(const std::type_info& kind) const
{
    return std::any_of(m_ActivePowerUps.begin(), m_ActivePowerUps.end(),
                       [&kind](const Powerups::PowerUp* powerUp) { return typeid(*powerUp) == kind; });
}

bool FrameworkCharacter::TryStartPowerUp(Powerups::PowerUp* powerUp)
{
    if (!powerUp)
    {
        return false;
    }
    // A dead character fires nothing; the buttons and the bots may still ask.
    const ::BaseCharacter* character = m_Character.Get();
    // A character without a health component passes this check and may start power-ups.
    const CharacterHealth* health = character ? character->Health() : nullptr;
    if (health && !health->IsAlive())
    {
        Engine::Log::Debug("[Framework.Character.FrameworkCharacter] " + Owner().Name() +
                           " is dead: no power-up started");
        return false;
    }
    if (!powerUp->TryStart())
    {
        return false;
    }
    // A restarted power-up keeps its one entry and its old place in the list, so a single stop
    // removes it; a second entry would outlive that stop. OnPowerUpStart and the event still run
    // again for it.
    if (std::find(m_ActivePowerUps.begin(), m_ActivePowerUps.end(), powerUp) == m_ActivePowerUps.end())
    {
        m_ActivePowerUps.push_back(powerUp);
    }
    powerUp->OnPowerUpStart();
    // Raised last, so listeners already find the power-up in the active list.
    Kitbase::EventHandler::Execute(Owner(), Events::OnPowerUpStartStop, powerUp, true);
    return true;
}

bool FrameworkCharacter::TryStopPowerUp(Powerups::PowerUp* powerUp)
{
    auto it = std::find(m_ActivePowerUps.begin(), m_ActivePowerUps.end(), powerUp);
    // A power-up that is not active is refused here, so OnPowerUpStop runs only for one that was
    // started and has not been stopped since.
    if (!powerUp || it == m_ActivePowerUps.end())
    {
        return false;
    }
    powerUp->OnPowerUpStop();
    m_ActivePowerUps.erase(it);
    // Raised after the removal, so a listener that asks IsPowerUpActive no longer finds this
    // entry.
    Kitbase::EventHandler::Execute(Owner(), Events::OnPowerUpStartStop, powerUp, false);
    return true;
}

void FrameworkCharacter::StopExpiredPowerUps()
{
    const float now = Engine::Time::Now();
    // Runs from the back because erasing shifts only the later entries, which have been checked
    // already; a forward loop would skip the one after each removal.
    for (size_t i = m_ActivePowerUps.size(); i-- > 0;)
    {
        Powerups::PowerUp* powerUp = m_ActivePowerUps[i];
        // The end time itself counts as expired: started at 12 with a duration of 5, a power-up is
        // stopped by the first update at 17 or later.
        if (powerUp->StartTime() + static_cast<float>(powerUp->Duration()) <= now)
        {
            powerUp->OnPowerUpStop();
            m_ActivePowerUps.erase(m_ActivePowerUps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void FrameworkCharacter::OnMatchEnded(GameMatchResult)
{
    if (::BaseCharacter* character = m_Character.Get())
    {
        // A character without a network part is left in the world.
        if (INetworkCharacter* network = character->NetworkCharacter())
        {
            network->Despawn();
        }
    }
}

void FrameworkCharacter::PutOnSkin()
{
    CharacterSkinHandler* handler = GetComponent<CharacterSkinHandler>();
    SkinManager* catalogue = handler ? SkinManager::Instance() : nullptr;
    // The player wears the saved skin; a bot asks for none and gets a draw.
    const bool player = m_Character.Get() && m_Character.Get() == PlayerCharacter::Local();
    CharacterSkin* skin = catalogue ? catalogue->GetPlayerSkin(player ? SaveManager::SavedPlayerSkin() : "") : nullptr;
    // Without a handler there is no catalogue and so no skin, which means the handler is known to
    // exist below this point.
    if (!skin)
    {
        return;
    }
    // Before the handler's first frame the template's default skin is worn but not yet current.
    CharacterSkin* previous = handler->CurrentSkin();
    if (Engine::Transform* parent = previous ? nullptr : handler->SkinParent())
    {
        previous = parent->Owner().GetComponentInChildren<CharacterSkin>(true);
    }
    handler->SetSkin(skin);
    // The old skin was looked up before SetSkin made the new one current. Its whole scene object
    // goes, unless the draw gave the skin already worn, which must survive.
    if (previous && previous != skin)
    {
        Engine::Runtime::Current().Destroy(previous->Owner());
    }
}

} // namespace Framework::Character
