#pragma once
// The rod a fisher holds: draws the fishing line from the rod's tip to whatever it has hooked, and
// keeps the line hidden until something is.

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Transform;
}

class FishingRod : public Engine::Component
{
public:
    FishingRod() = default;
    // line: the renderer at the rod's tip whose point 1 (in its own space) is the line's far end.
    explicit FishingRod(Engine::LineRenderer* line) : m_LineRenderer(line) {}

    Engine::LineRenderer* LineRenderer() const { return m_LineRenderer.Get(); }
    // The transform the line's far end follows; nullptr before anything is hooked.
    Engine::Transform* Target() const;
    void SetTarget(Engine::Transform* target);

protected:
    void OnCreate() override;
    void OnAfterFrame() override;

private:
    Engine::Ref<Engine::LineRenderer> m_LineRenderer;
    Engine::Ref<Engine::SceneObject> m_Target;
};
