/*
 * Gives a lava bot its finish point and decides when it has settled there. Initialize draws from
 * all the map's points; a reported arrival may then draw another one near the bot, until
 * m_ArrivedToFinish is set, which nothing here clears. Separately, a push event between OnCreate
 * and OnDestroy can change the AI type when the push ends.
 */
#include "game/AI/LavaNpcAgent.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Events/Events.h"
#include "engine/runtime/Runtime.h"
#include "framework/Maps/MapManager.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"
#include "kitbase/Events/EventHandler.h"

#include <glm/geometric.hpp>

namespace
{
// Shared by OnCreate and OnDestroy so that both name the same binding.
Kitbase::Action<bool> PushedAction(LavaNpcAgent* self)
{
    return Kitbase::Action<bool>::Bind(self, &LavaNpcAgent::OnCharacterStartStopPushed, "OnCharacterStartStopPushed");
}
} // namespace

void LavaNpcAgent::OnCreate()
{
    FrameworkNpcAgent::OnCreate();
    Kitbase::EventHandler::Subscribe(Owner(), Events::OnCharacterStartStopPushed, PushedAction(this));
}

void LavaNpcAgent::OnDestroy()
{
    FrameworkNpcAgent::OnDestroy();
    Kitbase::EventHandler::Unsubscribe(Owner(), Events::OnCharacterStartStopPushed, PushedAction(this));
}

void LavaNpcAgent::Initialize()
{
    ::FinishPoint* found = nullptr;
    // Done before the base Initialize so the point is already there for whatever that starts; a
    // failed search leaves m_FinishPoint as it was.
    if (TryFindFinishPoint(found, false))
    {
        m_FinishPoint = found;
    }
    FrameworkNpcAgent::Initialize();
}

bool LavaNpcAgent::TryFindFinishPoint(::FinishPoint*& finishPoint, bool checkRadius) const
{
    finishPoint = nullptr;
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    const auto* map = maps ? dynamic_cast<const LavaMap*>(maps->CurrentMap()) : nullptr;
    if (!map)
    {
        return false;
    }
    const NpcCharacter* character = Character();
    const glm::vec3 position =
        character && character->CharacterLocomotion() ? character->CharacterLocomotion()->Position() : GetTransform().Position();
    auto isCandidate = [&](const ::FinishPoint* candidate) {
        return candidate && (!checkRadius || (candidate != m_FinishPoint.Get() &&
                                              glm::distance(candidate->GetTransform().Position(), position) <
                                                  m_SwitchFinishMaxRadius));
    };
    // Counted first and then drawn by position, so a match frame allocates nothing.
    int count = 0;
    for (const Engine::Ref<::FinishPoint>& point : map->FinishPoints())
    {
        count += isCandidate(point.Get()) ? 1 : 0;
    }
    if (count == 0)
    {
        return false;
    }
    int chosen = Engine::Runtime::Current().GetRandom().Range(0, count);
    for (const Engine::Ref<::FinishPoint>& point : map->FinishPoints())
    {
        // The && lets only candidates use up the draw: with three of them and chosen at 1, the
        // first lowers it to 0 and the second is taken.
        if (isCandidate(point.Get()) && chosen-- == 0)
        {
            finishPoint = point.Get();
            break;
        }
    }
    return finishPoint != nullptr;
}

void LavaNpcAgent::OnArrivedToFinish()
{
    if (m_ArrivedToFinish)
    {
        return;
    }
    ::FinishPoint* next = nullptr;
    // A switch leaves the flag unset, so the bot gets the same even chance again at the next
    // point; with no other point in range it settles at once.
    if (Engine::Runtime::Current().GetRandom().Value() < 0.5f && TryFindFinishPoint(next, true))
    {
        m_FinishPoint = next;
        return;
    }
    m_ArrivedToFinish = true;
}

void LavaNpcAgent::OnCharacterStartStopPushed(bool isStarted)
{
    if (IsInitialized() && !isStarted)
    {
        ChangeAIType(m_PushedAITypes);
    }
}
