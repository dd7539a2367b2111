#include "framework/Character/FrameworkCharacter.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/Events.h"
#include "controller/Networking/INetworkCharacter.h"
#include "engine/runtime/Runtime.h"
#include "framework/Core/SaveManager.h"
#include "framework/Nicknames/NicknameDatabase.h"
#include "framework/Skins/SkinManager.h"
#include "kitbase/Events/EventHandler.h"

#include <string>
#include <vector>

namespace Framework::Character
{

namespace
{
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
        if (other != this && !other->m_FakeNickname.Nickname().empty())
        {
            taken.push_back(other->m_FakeNickname.Nickname());
        }
    }
    m_FakeNickname = NicknameDatabase::GetRandomNickname(taken);
    Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, EndedAction(this, &FrameworkCharacter::OnMatchEnded));
}

void FrameworkCharacter::OnStart()
{
    PutOnSkin();
}

void FrameworkCharacter::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, EndedAction(this, &FrameworkCharacter::OnMatchEnded));
}

void FrameworkCharacter::SetFakeNickname(Framework::FakeNickname nickname)
{
    m_FakeNickname = std::move(nickname);
}

void FrameworkCharacter::OnMatchEnded(GameMatchResult)
{
    if (::BaseCharacter* character = m_Character.Get())
    {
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
    if (previous && previous != skin)
    {
        Engine::Runtime::Current().Destroy(previous->Owner());
    }
}

} // namespace Framework::Character
