#pragma once
// An ability that needs an object to act on before it can start: found by a trigger volume of the
// character, by a ray ahead of it, or by code.

#include "controller/Character/Abilities/Ability.h"
#include "controller/Character/Abilities/ObjectDetectionMode.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/vec3.hpp>

class DetectObjectBase : public Ability
{
public:
    // Every layer except TransparentFX, IgnoreRaycast and UI.
    static constexpr int32_t DefaultDetectLayers = -39;

    ObjectDetectionMode DetectionMode() const { return m_DetectionMode; }
    void SetDetectionMode(ObjectDetectionMode mode) { m_DetectionMode = mode; }
    uint32_t DetectLayers() const { return m_DetectLayers; }
    void SetDetectLayers(uint32_t mask) { m_DetectLayers = mask; }
    float CastDistance() const { return m_CastDistance; }
    void SetCastDistance(float distance) { m_CastDistance = distance; }
    const glm::vec3& CastOffset() const { return m_CastOffset; }
    void SetCastOffset(const glm::vec3& offset) { m_CastOffset = offset; }
    Engine::SceneObject* DetectedObject() const { return m_DetectedObject.Get(); }

    bool CanStartAbility() override;
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;

    virtual void OnDetected(Engine::SceneObject* obj) { m_DetectedObject = obj; }
    virtual void OnUndetected(Engine::SceneObject* obj) {}
    // Whether obj may be detected: present and active in the scene.
    virtual bool ValidateObject(Engine::SceneObject* obj);

protected:
    void OnAbilityStopped() override { m_DetectedObject = nullptr; }
    void SetDetectedObject(Engine::SceneObject* obj) { m_DetectedObject = obj; }

private:
    bool DetectByRaycast();

    ObjectDetectionMode m_DetectionMode = ObjectDetectionMode::Trigger;
    uint32_t m_DetectLayers = static_cast<uint32_t>(DefaultDetectLayers);
    float m_CastDistance = 1.0f;
    glm::vec3 m_CastOffset{0.0f, 0.0f, -0.4f};
    Engine::Ref<Engine::SceneObject> m_DetectedObject;
    // Point, normal and distance of the last ray hit; its collider is not kept past the query.
    Engine::RaycastHit m_RaycastResult;
};
