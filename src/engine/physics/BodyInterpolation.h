#pragma once
// Draws rigid bodies between the poses of their last two physics steps, so that motion simulated at
// 50 steps a second moves evenly at any display rate. Only drawing is moved: gameplay keeps reading
// the pose of the last step. Children of a body (its model, bones, a camera on a bone) follow it.

#include <vector>

namespace Engine
{

class RigidBody;

class BodyInterpolation
{
public:
    // After a step has written its poses back: each body's pose becomes the latest, the latest the
    // previous one. A body placed by code since (teleported) starts afresh from where it is.
    static void Record(const std::vector<RigidBody*>& bodies);
    // Draws each body stepFraction of the way from its previous pose to its latest; a body that has
    // not moved, or was moved by code since the step, is drawn where it is.
    static void Place(const std::vector<RigidBody*>& bodies, float stepFraction);
    // The body leaves the world: it is drawn where it is from now on.
    static void Forget(RigidBody& body);
};

} // namespace Engine
