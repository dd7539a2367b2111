#pragma once
// Hears of changes to watched transforms, so that a system mirroring them (the physics world) can
// bring only those up to date instead of comparing every one of them before each use.

namespace Engine
{

class Transform;

class TransformWatcher
{
public:
    // The pose, parent or layer of changed changed, and changed is watched or above a watched
    // transform. Reported once until the watcher calls Transform::AcknowledgeChange.
    virtual void OnTransformChanged(Transform& changed) = 0;
    // A reported, unacknowledged transform stopped being watched (or is going away).
    virtual void OnTransformUnwatched(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

} // namespace Engine
