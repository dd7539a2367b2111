#pragma once
// A place at the top of a lava map that bots run to; a bot may reserve it, and the end of every
// match frees it again.

#include "controller/Events/GameMatchResult.h"
#include "controller/Objects/SpawnPoint.h"

class FinishPoint : public SpawnPoint
{
public:
    bool IsReserved() const { return m_IsReserved; }
    void Reserve() { m_IsReserved = true; }
    void OnMatchEnded(Framework::GameMatchResult result);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool m_IsReserved = false;
};
