#include "controller/Character/PlayerCharacter.h"

#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "kitbase/Events/EventHandler.h"

void PlayerCharacter::Initialize(int32_t actorId)
{
    BaseCharacter::Initialize(actorId);
    if (NetworkCharacter() && NetworkCharacter()->IsOwner())
    {
        s_Local = this;
    }
}

void PlayerCharacter::OnNetworkCharacterSpawned()
{
    bool owner = NetworkCharacter() && NetworkCharacter()->IsOwner();
    if (owner)
    {
        SetupCamera();
        Kitbase::EventHandler::Execute(CharacterEvents::OnLocalCharacterSpawned, static_cast<BaseCharacter*>(this));
    }
}
