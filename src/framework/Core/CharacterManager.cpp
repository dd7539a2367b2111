/*
 * Spawns player and bot characters through NetworkManager, each kind from its own template.
 */
#include "framework/Core/CharacterManager.h"

#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "framework/Core/NetworkManager.h"

namespace Framework
{

// The Transform argument is unused, so the spawned character is not placed under it. Without a
// template the result is null, which callers must expect; CreateBot follows the same rules.
PlayerCharacter* CharacterManager::CreatePlayer(const glm::vec3& position, const glm::quat& rotation,
                                                Engine::Transform*)
{
    return m_PlayerCharacterTemplate ? NetworkManager::Spawn<PlayerCharacter>(*m_PlayerCharacterTemplate, position, rotation)
                                     : nullptr;
}

NpcCharacter* CharacterManager::CreateBot(const glm::vec3& position, const glm::quat& rotation, Engine::Transform*)
{
    return m_BotCharacterTemplate ? NetworkManager::Spawn<NpcCharacter>(*m_BotCharacterTemplate, position, rotation)
                                  : nullptr;
}

} // namespace Framework
