#pragma once
// An engine service that takes part in the frame (physics, animation, tweens, rendering, input).
// The runtime calls its hooks at fixed points of the frame, in the order the systems were added.

namespace Engine
{

class FrameSystem
{
public:
    virtual ~FrameSystem() = default;

    // Start of the frame: poll input and devices.
    virtual void OnFrameBegin() {}
    // After the components' physics-step hooks of one fixed step.
    virtual void OnPhysicsStep(float step) {}
    // After the routines: animators and navigation agents.
    virtual void OnAnimate(float deltaTime) {}
    // Value animations.
    virtual void OnTweens(float deltaTime) {}
    // After the value animations: where physics-driven objects are drawn this frame. stepFraction
    // is how far the frame's time is past the last physics step, in steps (0 to 1).
    virtual void OnPlaceForDrawing(float stepFraction) {}
    // After the after-frame hooks, before rendering: the widget layer lays out, takes its input
    // and draws into the screen overlay.
    virtual void OnOverlay() {}
    // After the overlay.
    virtual void OnRender() {}
    // After the frame's destroyed objects have been removed.
    virtual void OnFrameEnd() {}
};

} // namespace Engine
