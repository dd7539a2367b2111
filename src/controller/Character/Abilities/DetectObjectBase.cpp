/*
 * Finds the object an ability needs and refuses the start without one when a trigger or ray mode
 * is set. Trigger contacts store the object ahead of time, while the ray is cast during the start
 * check itself. Stopping the ability clears the object.
 */
#include "controller/Character/Abilities/DetectObjectBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

bool DetectObjectBase::CanStartAbility()
{
    if (IsActive() && !CanReceiveMultipleStarts())
    {
        return false;
    }
    // Trigger is tested first, so no ray is cast when that flag is set.
    if (HasDetectionFlag(m_DetectionMode, ObjectDetectionMode::Trigger))
    {
        return m_DetectedObject.Get() != nullptr;
    }
    if (HasDetectionFlag(m_DetectionMode, ObjectDetectionMode::Raycast))
    {
        // A miss still passes if an object was stored earlier, for example through
        // SetDetectedObject.
        return DetectByRaycast() || m_DetectedObject.Get() != nullptr;
    }
    return true;
}

bool DetectObjectBase::DetectByRaycast()
{
    const Engine::Transform* transform = CharacterTransform();
    if (!transform)
    {
        return false;
    }
    const bool hit = Engine::Physics::Raycast(transform->TransformPoint(m_CastOffset), transform->Forward(),
                                              m_CastDistance, m_RaycastResult, m_DetectLayers,
                                              Engine::QueryTriggers::Ignore);
    Engine::Collider* collider = m_RaycastResult.HitCollider;
    // Cleared before any return, so no pointer to the collider outlives the query.
    m_RaycastResult.HitCollider = nullptr;
    if (!hit || !collider || !ValidateObject(&collider->Owner()))
    {
        return false;
    }
    m_DetectedObject = &collider->Owner();
    return true;
}

bool DetectObjectBase::ValidateObject(Engine::SceneObject* obj)
{
    return obj && obj->ActiveInHierarchy();
}

void DetectObjectBase::OnOverlapBegin(Engine::Collider& other)
{
    if (IsActive() || m_DetectionMode != ObjectDetectionMode::Trigger)
    {
        return;
    }
    Engine::SceneObject& object = other.Owner();
    // The object's layer number picks one mask bit: under the default mask layer 0 passes and
    // layer 5 is ignored.
    if (((m_DetectLayers >> object.Layer()) & 1u) && ValidateObject(&object))
    {
        m_DetectedObject = &object;
        OnDetected(&object);
    }
}

void DetectObjectBase::OnOverlapEnd(Engine::Collider& other)
{
    Engine::SceneObject* detected = m_DetectedObject.Get();
    if (!detected || m_DetectionMode != ObjectDetectionMode::Trigger || &other.Owner() != detected)
    {
        return;
    }
    // Called before the clear, so an override can still read DetectedObject.
    OnUndetected(detected);
    m_DetectedObject = nullptr;
}
