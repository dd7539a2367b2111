/*
 * Turns a match description into characters standing on the current map. StartNetworkMatch keeps
 * the description and passes it to the framework manager, whose StartMatch runs
 * SpawnCharactersAsync as a routine. That routine reserves the player's spawn point first, gives
 * the bots points from the rest, and hands the characters to its callback. The map must be loaded
 * before it starts, since the spawn points are read once at the beginning.
 */
#include "framework/Core/NetworkManager.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Objects/SpawnPoint.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "framework/Core/CharacterManager.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameComponents.h"
#include "framework/Maps/Map.h"
#include "framework/Maps/MapManager.h"
#include "framework/Objects/PlayerSpawnPoint.h"

#include <algorithm>
#include <limits>

namespace Framework
{
namespace
{

// A uniformly drawn position below count.
size_t RandomIndex(size_t count)
{
    // The upper bound is excluded: a count of 3 gives 0, 1 or 2. Callers check that count is not
    // 0.
    return static_cast<size_t>(Engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(count)));
}

// The entry of pool at index, removed from it.
Engine::Ref<SpawnPoint> TakeAt(std::vector<Engine::Ref<SpawnPoint>>& pool, size_t index)
{
    Engine::Ref<SpawnPoint> point = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return point;
}

glm::vec3 GroundBelow(const glm::vec3& position)
{
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(position, Engine::Math::Down, std::numeric_limits<float>::max(), hit))
    {
        return hit.Point;
    }
    // With nothing below to hit, the character starts at the spawn point's own height.
    return position;
}

} // namespace

void NetworkManager::OnCreate()
{
    s_Instance = this;
    // Replaces the target of 60 that FrameworkManager::OnCreate sets before it instantiates this
    // component.
    Engine::Time::SetTargetFrameRate(120);
    Engine::Time::SetVSyncCount(0);
}

float NetworkManager::GetTime() const
{
    return Engine::Time::Now();
}

void NetworkManager::StartNetworkMatch(const NetworkMatch& networkMatch)
{
    m_NetworkMatch = networkMatch;
    if (FrameworkManager* manager = FrameworkManager::Instance())
    {
        manager->StartMatch(networkMatch);
    }
}

// Both parameters are taken by value because the routine outlives the call; the actors reference
// below points into its own copy.
Engine::Routine NetworkManager::SpawnCharactersAsync(NetworkMatch networkMatch, SpawnResult result)
{
    const std::vector<NetworkActor>& actors = networkMatch.Actors();
    // One slot per actor keeps the list in actor order; an actor that is not spawned leaves its
    // slot empty.
    std::vector<Engine::Ref<BaseCharacter>> characters(actors.size());
    MapManager* maps = MapManager::Instance();
    Maps::Map* map = maps ? maps->CurrentMap() : nullptr;
    std::vector<Engine::Ref<SpawnPoint>> mapPoints;
    if (map)
    {
        mapPoints = map->SpawnPoints();
    }
    std::erase_if(mapPoints, [](const Engine::Ref<SpawnPoint>& point) { return !point; });
    std::vector<Engine::Ref<SpawnPoint>> pool = mapPoints;
    if (pool.empty())
    {
        Engine::Log::Error("The map has no spawn points; no character can enter the match");
        // The callback still runs, with an empty list, so the caller is not left waiting.
        result({});
        co_return;
    }

    // These are positions in pool, valid only until TakeAt erases an entry.
    std::vector<size_t> playerPoints;
    for (size_t i = 0; i < pool.size(); ++i)
    {
        if (dynamic_cast<PlayerSpawnPoint*>(pool[i].Get()))
        {
            playerPoints.push_back(i);
        }
    }
    // Taken before the loop so that no bot can draw it. Without a PlayerSpawnPoint on the map, any
    // point may serve.
    Engine::Ref<SpawnPoint> playerPoint =
        TakeAt(pool, playerPoints.empty() ? RandomIndex(pool.size()) : playerPoints[RandomIndex(playerPoints.size())]);

    for (size_t i = 0; i < actors.size(); ++i)
    {
        const NetworkActor& actor = actors[i];
        if (actor.IsBot() && pool.empty())
        {
            Engine::Log::Error("The map has no spawn point for bots besides the player's");
            // Leaves the loop only; the characters spawned so far are still handed to result.
            break;
        }
        Engine::Ref<SpawnPoint> point = actor.IsBot() ? TakeAt(pool, RandomIndex(pool.size())) : playerPoint;
        if (!point)
        {
            continue; // the map went away under us
        }
        glm::vec3 position = GroundBelow(point->GetTransform().Position());
        glm::quat rotation = point->GetTransform().Rotation();
        // With 4 points the player takes one and bots 1 to 3 take the others. The pool is then
        // refilled with those 3, so bot 4 shares a point with an earlier bot.
        if (pool.empty())
        {
            // Bots share points again, but never the player's.
            for (const Engine::Ref<SpawnPoint>& candidate : mapPoints)
            {
                if (candidate != playerPoint && candidate)
                {
                    pool.push_back(candidate);
                }
            }
        }

        BaseCharacter* character = nullptr;
        if (CharacterManager* manager = GameComponents::Instance() ? GameComponents::Instance()->CharacterManager()
                                                                     : nullptr)
        {
            // The casts give both branches one pointer type, as the conditional operator needs.
            character = actor.IsBot() ? static_cast<BaseCharacter*>(manager->CreateBot(position, rotation, nullptr))
                                      : static_cast<BaseCharacter*>(manager->CreatePlayer(position, rotation, nullptr));
        }
        if (!character)
        {
            Engine::Log::Error("The character template for actor " + std::to_string(actor.ActorId()) +
                               " has no character on it");
            continue;
        }
        if (CharacterLocomotion* locomotion = character->CharacterLocomotion())
        {
            locomotion->Rotate(Engine::Math::Yaw(rotation));
        }
        character->Initialize(actor.ActorId());
        characters[i] = character;
        // Also waits after the last character: 1 player and 5 bots spawn over six frames, and
        // result runs on the next one.
        co_await Engine::NextFrame{};
    }
    result(std::move(characters));
}

} // namespace Framework
