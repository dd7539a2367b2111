/*
 * Blends the last two step poses, held in fields of each RigidBody, into a draw pose on its
 * transform. Record shifts the poses along after a step and stores a chain signature; Place
 * compares that signature with a fresh one to decide between blending and clearing the draw pose.
 * Forget resets the fields, so a returning body doesn't blend from where it used to be.
 */
#include "engine/physics/BodyInterpolation.h"

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine
{

void BodyInterpolation::Record(const std::vector<RigidBody*>& bodies)
{
    for (RigidBody* body : bodies)
    {
        if (body->m_Parked)
        {
            // Moved only by its parents or an animation, never by a step: drawn where it is, and
            // recorded afresh once it wakes.
            body->m_StepRecorded = false;
            continue;
        }
        const Transform& transform = body->GetTransform();
        const glm::vec3 position = transform.Position();
        const glm::quat rotation = transform.Rotation();
        if (!body->m_StepRecorded || body->m_SnapDrawing)
        {
            // With both poses equal, Place has nothing to blend. Otherwise a body teleported from
            // x = 0 to x = 100 would be drawn at 50 for a fraction of 0.5.
            body->m_PreviousStepPosition = position;
            body->m_PreviousStepRotation = rotation;
        }
        else
        {
            body->m_PreviousStepPosition = body->m_LastStepPosition;
            body->m_PreviousStepRotation = body->m_LastStepRotation;
        }
        body->m_LastStepPosition = position;
        body->m_LastStepRotation = rotation;
        body->m_StepRecorded = true;
        body->m_SnapDrawing = false;
        body->m_RecordedSignature = PhysicsScene::ChainSignature(&transform, nullptr);
    }
}

void BodyInterpolation::Place(const std::vector<RigidBody*>& bodies, float stepFraction)
{
    for (RigidBody* body : bodies)
    {
        Transform& transform = body->GetTransform();
        if (body->m_Parked)
        {
            transform.ClearDrawPose();
            continue;
        }
        if (!body->m_StepRecorded ||
            PhysicsScene::ChainSignature(&transform, nullptr) != body->m_RecordedSignature)
        {
            // Moved by code after the step: that is where it is to be seen.
            transform.ClearDrawPose();
            // Makes the next Record drop the older pose. A body not yet recorded needs no flag, as
            // Record starts it afresh anyway.
            body->m_SnapDrawing = body->m_StepRecorded;
            continue;
        }
        if (body->m_PreviousStepPosition == body->m_LastStepPosition &&
            body->m_PreviousStepRotation == body->m_LastStepRotation)
        {
            transform.ClearDrawPose();
            continue;
        }
        // Going from x = 2 to x = 4, a fraction of 0.25 draws the body at 2.5, so the picture
        // trails the simulation by up to one step.
        transform.SetDrawPose(
            glm::mix(body->m_PreviousStepPosition, body->m_LastStepPosition, stepFraction),
            glm::slerp(body->m_PreviousStepRotation, body->m_LastStepRotation, stepFraction));
    }
}

void BodyInterpolation::Forget(RigidBody& body)
{
    body.GetTransform().ClearDrawPose();
    body.m_StepRecorded = false;
    body.m_SnapDrawing = true;
}

} // namespace Engine
