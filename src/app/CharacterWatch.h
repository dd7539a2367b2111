#pragma once
// Notes when one character of a headless match dies, for the match report.

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

class BaseCharacter;

namespace Engine
{
class SceneObject;
}

namespace App
{

class DeathWatch
{
public:
    // Listens to the character's death; start is the game time the match started at.
    DeathWatch(BaseCharacter& character, double start);
    ~DeathWatch();
    DeathWatch(const DeathWatch&) = delete;
    DeathWatch& operator=(const DeathWatch&) = delete;

    // "player" for actor 0, "bot<actor>" for the others.
    const std::string& Who() const { return m_Who; }
    int Actor() const { return m_Actor; }
    // Game seconds from the match's start to the death, if it died.
    std::optional<double> Time() const { return m_Time; }

    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);

private:
    Engine::Ref<BaseCharacter> m_Character;
    std::string m_Who;
    int m_Actor = 0;
    double m_Start = 0.0;
    std::optional<double> m_Time;
};

} // namespace App
