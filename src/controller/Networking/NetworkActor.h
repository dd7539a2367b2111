#pragma once
// One participant of a match: the local player (actor 0) or a bot.

#include <cstdint>

class NetworkActor
{
public:
    NetworkActor(int32_t id, bool isBot) : m_ActorId(id), m_IsBot(isBot) {}

    int32_t ActorId() const { return m_ActorId; }
    bool IsBot() const { return m_IsBot; }

private:
    int32_t m_ActorId;
    bool m_IsBot;
};
