#include "game/Character/FishingRod/FishingRod.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

void FishingRod::OnCreate()
{
    if (Engine::LineRenderer* line = m_LineRenderer.Get())
    {
        line->Owner().SetActive(false);
        if (line->PositionCount() < 2)
        {
            line->SetPositionCount(2);
        }
        line->SetPosition(1, glm::vec3(0.0f));
    }
}

Engine::Transform* FishingRod::Target() const
{
    Engine::SceneObject* target = m_Target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void FishingRod::SetTarget(Engine::Transform* target)
{
    m_Target = target ? &target->Owner() : nullptr;
    if (Engine::LineRenderer* line = m_LineRenderer.Get())
    {
        line->Owner().SetActive(true);
    }
}

// After the frame, where bodies have their drawn poses: the line meets the head as it is seen
// rather than where the last physics step left it.
void FishingRod::OnAfterFrame()
{
    Engine::LineRenderer* line = m_LineRenderer.Get();
    const Engine::Transform* target = Target();
    if (line && target)
    {
        const glm::mat4 toLine = glm::inverse(line->GetTransform().DrawMatrix());
        line->SetPosition(1, glm::vec3(toLine * glm::vec4(target->DrawPosition(), 1.0f)));
    }
}
