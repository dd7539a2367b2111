#pragma once
// Holds the player and bot character templates and creates characters from them through the
// network manager.

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class NpcCharacter;
class PlayerCharacter;

namespace Engine
{
class Template;
class Transform;
} // namespace Engine

namespace Framework
{

class CharacterManager : public Engine::Component
{
public:
    CharacterManager(const Engine::Template* playerTemplate, const Engine::Template* botTemplate)
        : m_PlayerCharacterTemplate(playerTemplate), m_BotCharacterTemplate(botTemplate)
    {
    }

    const Engine::Template* PlayerCharacterTemplate() const { return m_PlayerCharacterTemplate; }
    const Engine::Template* BotCharacterTemplate() const { return m_BotCharacterTemplate; }

    // parent is not used: characters enter the active scene (the map) at the top level.
    PlayerCharacter* CreatePlayer(const glm::vec3& position, const glm::quat& rotation, Engine::Transform* parent);
    NpcCharacter* CreateBot(const glm::vec3& position, const glm::quat& rotation, Engine::Transform* parent);

private:
    const Engine::Template* m_PlayerCharacterTemplate;
    const Engine::Template* m_BotCharacterTemplate;
};

} // namespace Framework
