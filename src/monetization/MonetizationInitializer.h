#pragma once
// Creates the monetization objects (the orchestrator, the identifiers holder, the no-connection
// popup) 15 frames after start-up, once per run however often the first scene is loaded.

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class Template;
}

namespace Monetization
{

class MonetizationInitializer final : public Engine::Component
{
public:
    static constexpr int InitializeSkipFrameCount = 15;

    explicit MonetizationInitializer(std::vector<const Engine::Template*> objectsToSpawn = {})
        : m_ObjectsToSpawn(std::move(objectsToSpawn))
    {
    }

    static bool Initialized() { return s_Initialized; }
    static void SetInitialized(bool initialized) { s_Initialized = initialized; }
    static void DomainReset() { s_Initialized = false; }

    Engine::Routine InitializeRoutine();
    void OnGameLoaded();

    const std::vector<const Engine::Template*>& ObjectsToSpawn() const { return m_ObjectsToSpawn; }

protected:
    void OnCreate() override;

private:
    // Templates live in the resource registry for the whole run.
    std::vector<const Engine::Template*> m_ObjectsToSpawn;

    static inline bool s_Initialized = false;
};

} // namespace Monetization
