#pragma once
// For --screen chat: once the match screen is up, opens its chat window and has the bots and the
// player say a few things, one every half second, so the window and the bubbles have messages in them.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace App
{

class ChatScreenShowcase final : public Engine::Component
{
public:
    static constexpr int Messages = 12;
    static constexpr float Interval = 0.7f;

protected:
    void OnUpdate() override;

private:
    void PostNext();

    bool m_Opened = false;
    int m_Posted = 0;
    float m_Wait = 0.0f;
};

} // namespace App
