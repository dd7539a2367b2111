#pragma once
// Follows one character through a headless match for the report: its name, whether it is a bot and
// its name's language, when it first reached a finish point, when it died, how high it climbed, the
// power-ups it started and who knocked it over when.

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

class BaseCharacter;

namespace Framework::Powerups
{
class PowerUp;
}

namespace Engine
{
class SceneObject;
}

namespace App
{

class CharacterWatch
{
public:
    // A character stands at a finish point within this distance of it, horizontally...
    static constexpr float FinishReach = 1.5f;
    // ...and at most this far above or below it.
    static constexpr float FinishHeightReach = 1.0f;

    // Listens to the character's death; start is the game time the match started at.
    CharacterWatch(BaseCharacter& character, double start, std::vector<glm::vec3> finishPoints);
    ~CharacterWatch();
    CharacterWatch(const CharacterWatch&) = delete;
    CharacterWatch& operator=(const CharacterWatch&) = delete;

    // "player" for actor 0, "bot<actor>" for the others.
    const std::string& Who() const { return m_Who; }
    int Actor() const { return m_Actor; }
    // The fake nickname, and the language it was drawn for.
    const std::string& Name() const { return m_Name; }
    const std::string& Language() const { return m_Language; }
    bool IsBot() const { return m_Actor != 0; }
    // Game seconds from the match's start to the death, if it died.
    std::optional<double> DiedAt() const { return m_DiedAt; }
    std::optional<double> FinishedAt() const { return m_FinishedAt; }
    // Metres above its spawn point at the highest.
    float MaxHeight() const { return m_MaxHeight; }

    struct Event
    {
        // A power-up's kind by its short name ("Shield"), or who knocked the character over ("bot3").
        std::string What;
        // Game seconds from the match's start.
        double At = 0.0;
    };
    const std::vector<Event>& PowerUps() const { return m_PowerUps; }
    const std::vector<Event>& KnockedOver() const { return m_KnockedOver; }

    // "player" for actor 0, "bot<actor>" for the others.
    static std::string WhoOf(int actor);

    // Once per frame while the match runs.
    void Sample(double now);
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void OnPowerUpStartStop(Framework::Powerups::PowerUp* powerUp, bool isStart);
    void OnCharacterStartStopPushed(bool isStarted);

private:
    Engine::Ref<BaseCharacter> m_Character;
    std::string m_Who;
    std::string m_Name;
    std::string m_Language;
    int m_Actor = 0;
    double m_Start = 0.0;
    float m_SpawnHeight = 0.0f;
    float m_MaxHeight = 0.0f;
    std::vector<glm::vec3> m_FinishPoints;
    std::optional<double> m_DiedAt;
    std::optional<double> m_FinishedAt;
    std::vector<Event> m_PowerUps;
    std::vector<Event> m_KnockedOver;
};

} // namespace App
