#pragma once
// The one physics world of the runtime, shared by every loaded scene: steps the simulation once per
// fixed step, keeps bodies and transforms in step, answers queries and delivers trigger and contact
// callbacks after each step.

#include "engine/physics/Physics.h"
#include "engine/runtime/FrameSystem.h"

#include <memory>

namespace Engine
{

class CollisionEvents;
class PhysicsQueries;
class PhysicsScene;
class Runtime;

class PhysicsWorld final : public FrameSystem
{
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // The current runtime's world, added to it on first use.
    static PhysicsWorld& Get();

    void OnPhysicsStep(float step) override;
    // Bodies are drawn between their last two steps (their children follow).
    void OnPlaceForDrawing(float stepFraction) override;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // Whether colliders on layers a and b collide and trigger each other (all pairs do by default).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayerCollision(int a, int b) const;
    // What UseDefault means for queries: Collide unless set otherwise.
    QueryTriggers DefaultQueryTriggers() const { return m_DefaultTriggers; }
    void SetDefaultQueryTriggers(QueryTriggers triggers);
    int SolverIterations() const;
    void SetSolverIterations(int iterations);
    // Steps taken so far.
    int StepCount() const { return m_StepCount; }

    // Closest hit along the ray; colliders containing the origin are not reported.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = Physics::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseDefault);
    // Closest hit of a sphere swept from origin; colliders it overlaps at the start are not reported.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, uint32_t layerMask = Physics::DefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::UseDefault);
    // The same for a capsule between the two cap centres.
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                     float maxDistance, RaycastHit& hit, uint32_t layerMask = Physics::DefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::UseDefault);
    // Colliders touching the sphere, written into results in creation order, at most capacity of
    // them; returns how many were written. Allocates nothing.
    int OverlapSphere(const glm::vec3& centre, float radius, Collider** results, int capacity,
                      uint32_t layerMask = Physics::AllLayers, QueryTriggers triggers = QueryTriggers::UseDefault);
    // Whether the two colliders overlap with their objects at the given poses; if so, direction and
    // distance are the shortest move of a that separates them.
    bool ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                            const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                            glm::vec3& direction, float& distance);

    PhysicsScene& Scene() { return *m_Scene; }

private:
    bool HitsTriggers(QueryTriggers triggers) const;

    Runtime& m_Runtime;
    std::unique_ptr<PhysicsScene> m_Scene;
    std::unique_ptr<CollisionEvents> m_Events;
    std::unique_ptr<PhysicsQueries> m_Queries;
    QueryTriggers m_DefaultTriggers = QueryTriggers::Collide;
    int m_StepCount = 0;
};

} // namespace Engine
