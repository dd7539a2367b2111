#pragma once
// The lava mode's bot agent: it picks a finish point at the top for the bot, may move on once or
// more to a nearby other point on arrival, and chooses from its own list after being knocked over.

#include "engine/core/Ref.h"
#include "framework/AI/FrameworkNpcAgent.h"

class FinishPoint;

class LavaNpcAgent : public Framework::AI::FrameworkNpcAgent
{
public:
    const Kitbase::FloatMinMax& WanderDistance() const { return m_WanderDistance; }
    void SetWanderDistance(const Kitbase::FloatMinMax& range) { m_WanderDistance = range; }
    const Kitbase::FloatMinMax& PauseDuration() const { return m_PauseDuration; }
    void SetPauseDuration(const Kitbase::FloatMinMax& range) { m_PauseDuration = range; }
    float WanderRate() const { return m_WanderRate; }
    void SetWanderRate(float rate) { m_WanderRate = rate; }
    float SwitchFinishMaxRadius() const { return m_SwitchFinishMaxRadius; }
    void SetSwitchFinishMaxRadius(float radius) { m_SwitchFinishMaxRadius = radius; }
    void SetPushedAITypes(std::vector<Framework::AI::AITypeData> types) { m_PushedAITypes = std::move(types); }
    ::FinishPoint* FinishPoint() const { return m_FinishPoint.Get(); }
    bool ArrivedToFinish() const { return m_ArrivedToFinish; }

    void Initialize() override;
    // One of the map's finish points (only nearby other ones with checkRadius); false when none.
    bool TryFindFinishPoint(::FinishPoint*& finishPoint, bool checkRadius) const;
    // The bot reached its point: maybe on to a nearby one, else it settles.
    void OnArrivedToFinish();
    void OnCharacterStartStopPushed(bool isStarted);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Kitbase::FloatMinMax m_WanderDistance{1.0f, 3.0f};
    Kitbase::FloatMinMax m_PauseDuration{0.1f, 1.0f};
    float m_WanderRate = 2.0f;
    float m_SwitchFinishMaxRadius = 10.0f;
    std::vector<Framework::AI::AITypeData> m_PushedAITypes;
    Engine::Ref<::FinishPoint> m_FinishPoint;
    bool m_ArrivedToFinish = false;
};
