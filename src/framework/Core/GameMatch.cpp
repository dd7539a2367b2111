/*
 * Creates the mode for a match description, holds the spawned characters and follows the pause
 * event. The event binding points at this object, so the constructor subscribes and the destructor
 * unsubscribes. The destructor leaves the mode's scene object alone, so Clear has to be called
 * before the match is dropped.
 */
#include "framework/Core/GameMatch.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/Events.h"
#include "controller/Modes/BaseMode.h"
#include "controller/Modes/BaseModeData.h"
#include "controller/Networking/NetworkMatch.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework
{
namespace
{
Kitbase::Action<bool> PausedAction(GameMatch* match)
{
    return Kitbase::Action<bool>::Bind(match, &GameMatch::OnMatchPaused, "OnMatchPaused");
}
} // namespace

GameMatch::GameMatch(const NetworkMatch& networkMatch)
{
    BaseModeData* data = BaseModeData::LoadMode(networkMatch.ModeIndex());
    const Engine::Template* modeTemplate = data ? data->ModeTemplate() : nullptr;
    if (!modeTemplate)
    {
        Engine::Log::Error("No mode data with a template has the mode index " +
                           std::to_string(networkMatch.ModeIndex()) + "; the match runs without a mode");
    }
    else if (BaseMode* mode = modeTemplate->InstantiateComponent<BaseMode>())
    {
        m_Mode = mode;
        mode->Initialize(data);
    }
    Kitbase::EventHandler::Subscribe(Events::OnMatchPaused, PausedAction(this));
}

GameMatch::~GameMatch()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchPaused, PausedAction(this));
}

void GameMatch::Clear()
{
    // The reference is empty when no mode was created, and then there is nothing to destroy.
    if (BaseMode* mode = m_Mode.Get())
    {
        Engine::Runtime::Current().Destroy(mode->Owner());
    }
}

PlayerCharacter* GameMatch::GetLocalPlayer() const
{
    // Does not depend on m_Characters, which stays empty until SetCharacters is called after
    // spawning.
    return PlayerCharacter::Local();
}

BaseCharacter* GameMatch::GetCharacter(int32_t actorId) const
{
    for (const Engine::Ref<BaseCharacter>& character : m_Characters)
    {
        // A slot can be empty when its actor was not spawned, so the reference is tested before
        // its id is read.
        if (character && character->ActorId() == actorId)
        {
            return character.Get();
        }
    }
    return nullptr;
}

void GameMatch::OnMatchPaused(bool isPause)
{
    m_IsActive = !isPause;
}

} // namespace Framework
