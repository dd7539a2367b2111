#pragma once
// Mode data of the framework's matches: the mode data plus the number of bots that join the player
// and the count-down between the last character's arrival and the start of the match.

#include "controller/Modes/BaseModeData.h"

#include <cstdint>
#include <memory>

namespace Framework
{

class FrameworkModeData : public BaseModeData
{
public:
    // The most bots a mode file may ask for.
    static constexpr int32_t MaxBotCount = 31;

    int32_t BotCount() const { return m_BotCount; }
    void SetBotCount(int32_t count) { m_BotCount = count; }
    // Seconds of "3, 2, 1" after the characters have spawned; 0 starts the match at once.
    float CountdownSeconds() const { return m_CountdownSeconds; }
    void SetCountdownSeconds(float seconds) { m_CountdownSeconds = seconds; }

protected:
    void Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    int32_t m_BotCount = 5;
    float m_CountdownSeconds = 0.0f;
};

} // namespace Framework
