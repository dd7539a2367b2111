/*
 * Drives the physics step and answers queries through one PhysicsScene, which the event and query
 * objects share. A step copies engine transforms into Bullet, simulates, writes the poses back,
 * then records them for interpolated drawing and updates collision events. Queries sync first too,
 * so they see transforms written since the last step, but they leave pending MovePosition and
 * MoveRotation targets for the next step. The world is created on the first Get and registered as
 * a system of the current runtime.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BodyInterpolation.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollisionEvents.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/runtime/Runtime.h"

namespace Engine
{

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : m_Runtime(runtime), m_Scene(std::make_unique<PhysicsScene>()),
      m_Events(std::make_unique<CollisionEvents>(*m_Scene)),
      m_Queries(std::make_unique<PhysicsQueries>(*m_Scene))
{
    // The scene holds a raw pointer to the events, which the destructor clears before either
    // object goes.
    m_Scene->SetEvents(m_Events.get());
    m_Runtime.SetTransformWatcher(m_Scene.get());
}

PhysicsWorld::~PhysicsWorld()
{
    // A watcher installed later by someone else is left in place; only this scene is withdrawn, so
    // the runtime keeps no pointer to it once it is freed.
    if (m_Runtime.GetTransformWatcher() == m_Scene.get())
    {
        m_Runtime.SetTransformWatcher(nullptr);
    }
    m_Scene->SetEvents(nullptr);
}

PhysicsWorld& PhysicsWorld::Get()
{
    Runtime& runtime = Runtime::Current();
    if (PhysicsWorld* world = runtime.GetSystem<PhysicsWorld>())
    {
        return *world;
    }
    return runtime.AddSystem<PhysicsWorld>(runtime);
}

void PhysicsWorld::OnPhysicsStep(float step)
{
    // True applies the pending move targets, which has to happen before the simulation runs.
    m_Scene->Sync(true);
    m_Scene->Step(step);
    m_Scene->WriteBack();
    BodyInterpolation::Record(m_Scene->Bodies());
    // Counted before the events update, so code reached from there already sees this step
    // included.
    ++m_StepCount;
    m_Events->Update();
}

void PhysicsWorld::OnPlaceForDrawing(float stepFraction)
{
    BodyInterpolation::Place(m_Scene->Bodies(), stepFraction);
}

glm::vec3 PhysicsWorld::Gravity() const
{
    return PhysicsConvert::ToGlm(m_Scene->World().getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity)
{
    m_Scene->World().setGravity(PhysicsConvert::ToBt(gravity));
    // Bullet keeps gravity per body and its world setter skips sleeping ones, so each body's flag
    // is reapplied with its current value.
    for (RigidBody* body : m_Scene->Bodies())
    {
        body->SetUseGravity(body->UseGravity());
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    m_Scene->SetLayerCollision(a, b, collide);
}

bool PhysicsWorld::LayerCollision(int a, int b) const
{
    // The range tests come first because LayersCollide indexes and shifts unchecked: layers -1 and
    // 3 give false without touching a row.
    return a >= 0 && a < Physics::LayerCount && b >= 0 && b < Physics::LayerCount && m_Scene->LayersCollide(a, b);
}

void PhysicsWorld::SetDefaultQueryTriggers(QueryTriggers triggers)
{
    // UseDefault is ignored, since a default that refers to itself would leave HitsTriggers
    // nothing to resolve to.
    if (triggers != QueryTriggers::UseDefault)
    {
        m_DefaultTriggers = triggers;
    }
}

int PhysicsWorld::SolverIterations() const
{
    return m_Scene->SolverIterations();
}

void PhysicsWorld::SetSolverIterations(int iterations)
{
    // At least one iteration is kept: 0 or -5 becomes 1.
    m_Scene->SetSolverIterations(iterations < 1 ? 1 : iterations);
}

bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const
{
    // With a default of Collide, UseDefault gives true; an explicit choice overrides the default.
    QueryTriggers resolved = triggers == QueryTriggers::UseDefault ? m_DefaultTriggers : triggers;
    return resolved == QueryTriggers::Collide;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, QueryTriggers triggers)
{
    m_Scene->Sync(false);
    return m_Queries->Raycast(origin, direction, maxDistance, hit, layerMask, HitsTriggers(triggers));
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers)
{
    m_Scene->Sync(false);
    return m_Queries->SphereCast(origin, radius, direction, maxDistance, hit, layerMask, HitsTriggers(triggers));
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                               QueryTriggers triggers)
{
    m_Scene->Sync(false);
    return m_Queries->CapsuleCast(point1, point2, radius, direction, maxDistance, hit, layerMask,
                                  HitsTriggers(triggers));
}

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, Collider** results, int capacity,
                                uint32_t layerMask, QueryTriggers triggers)
{
    m_Scene->Sync(false);
    return m_Queries->OverlapSphere(centre, radius, results, capacity, layerMask, HitsTriggers(triggers));
}

bool PhysicsWorld::ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                                      const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                                      glm::vec3& direction, float& distance)
{
    // The poses come from the caller, yet a resized or re-centred shape still needs this sync to
    // be current.
    m_Scene->Sync(false);
    return m_Queries->ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

} // namespace Engine
