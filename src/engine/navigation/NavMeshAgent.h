#pragma once
// A character's path planner on the active navigation mesh. It holds a destination and a path
// (Detour's path corridor), reports the velocity it would like to have and whether it stands on an
// off-mesh link; it can move itself, but a character that moves under physics switches that off and
// writes the body's position back as the agent's next position after every frame.

#include "engine/navigation/NavLinkKind.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class dtPathCorridor;

namespace Engine
{

class NavMesh;
class NavigationSystem;

struct OffMeshLinkData
{
    bool Valid = false;
    NavLinkKind Kind = NavLinkKind::Manual;
    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    int Area = 0;
    // Index into the mesh's Links().
    int Link = -1;
};

class NavMeshAgent : public Component
{
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Settings (the template's).
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration) { m_Acceleration = acceleration; }
    float AngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_AngularSpeed = degreesPerSecond; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float Height() const { return m_Height; }
    void SetHeight(float height) { m_Height = height; }
    // The agent brakes to stop this far from its destination.
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    // Whether the agent crosses off-mesh links by itself (else it waits on the link until told).
    bool AutoTraverseOffMeshLink() const { return m_AutoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool value) { m_AutoTraverseOffMeshLink = value; }
    // Whether the agent moves its scene object (else it only plans).
    bool UpdatePosition() const { return m_UpdatePosition; }
    void SetUpdatePosition(bool value) { m_UpdatePosition = value; }
    // Whether the agent turns its scene object toward its path.
    bool UpdateRotation() const { return m_UpdateRotation; }
    void SetUpdateRotation(bool value) { m_UpdateRotation = value; }

    // Placed on a polygon of the active mesh.
    bool IsOnNavMesh() const;
    bool IsStopped() const { return m_IsStopped; }
    // Halts the path velocity; only while on the mesh (logged and ignored otherwise).
    void SetIsStopped(bool stopped);

    // Plans a path to target; false (and nothing changes) when the agent is off the mesh, the target
    // is not finite or no walkable point lies near it. A partial path ends at the reachable point
    // nearest the target.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const { return m_Destination; }
    void ResetPath();
    bool HasPath() const { return m_HasPath; }
    // Paths are planned at once: never pending after SetDestination returns.
    bool PathPending() const { return false; }
    // Length along the path from the agent to the destination (infinite without a path); on a link
    // the link itself counts, from where the agent stands to its far end.
    float RemainingDistance() const;
    // The corners of the path from the agent on (at most a few), the destination last.
    const std::vector<glm::vec3>& Corners() const { return m_Corners; }
    glm::vec3 SteeringTarget() const;

    // Standing on an off-mesh link: reached its start and not yet completed.
    bool IsOnOffMeshLink() const { return m_OnLink.Valid; }
    const OffMeshLinkData& CurrentOffMeshLinkData() const { return m_OnLink; }
    // Ends the current link: the agent moves to its far end and follows the rest of its path.
    void CompleteOffMeshLink();
    // Turns the current link off for every agent and leaves it.
    void DeactivateCurrentOffMeshLink();

    // Toward the next corner at Speed, braking within StoppingDistance of the destination.
    glm::vec3 DesiredVelocity() const { return m_DesiredVelocity; }
    // The desired velocity reached with at most Acceleration.
    glm::vec3 Velocity() const { return m_Velocity; }

    glm::vec3 NextPosition() const { return m_Position; }
    // Moves the agent along the mesh toward position (how the body's position is written back).
    void SetNextPosition(const glm::vec3& position);
    // Places the agent at the nearest mesh point to position, keeping its destination (the path is
    // planned again); false when no mesh point lies near.
    bool Warp(const glm::vec3& position);

    // Moves the agent to position and, when that reaches the link its path goes over next, stands it
    // on the link at once (the frame's update would only find it after the frame). A body moved by
    // physics steps calls this before each step, so it meets a link the step it gets there, however
    // many frames a step has; true when the agent stands on a link.
    bool FollowBody(const glm::vec3& position);

    // Once per frame, from the navigation system.
    void UpdateAgent(float deltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationSystem;
    // Buffers of the per-frame queries, made once so that a running agent allocates nothing.
    struct Scratch;
    // Lines the approach up with the link the path reaches next, slowing for one that turns back.
    void ApproachLink(glm::vec3& direction, float& speed) const;
    // Whether point lies on the mesh.
    bool IsOnMesh(const glm::vec3& point) const;
    // The horizontal direction of the link of that polygon, taken from start; zero when it has none.
    glm::vec3 LinkDirection(uint64_t linkPolygon, const glm::vec3& start) const;

    void OnActiveMeshChanged(NavMesh* mesh);
    // Puts the agent on the nearest polygon of mesh within halfExtents of position.
    bool Place(NavMesh* mesh, const glm::vec3& position, const glm::vec3& halfExtents);
    void ClearPlacement();
    // Plans from where the corridor stands to the stored destination.
    bool Plan();
    void UpdateCorners();
    bool TryEnterLink();
    void UpdateDesiredVelocity();
    void Steer(float deltaTime);
    void MoveSelf(float deltaTime);
    void WriteTransform();
    bool PathContains(uint64_t polygonRef) const;

    float m_Speed = 5.0f;
    float m_Acceleration = 20.0f;
    float m_AngularSpeed = 360.0f;
    float m_Radius = 0.4f;
    float m_Height = 1.8f;
    float m_StoppingDistance = 0.0f;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_UpdatePosition = true;
    bool m_UpdateRotation = true;

    bool m_IsStopped = false;
    bool m_HasPath = false;
    glm::vec3 m_Destination{0.0f};
    glm::vec3 m_Position{0.0f};
    glm::vec3 m_DesiredVelocity{0.0f};
    glm::vec3 m_Velocity{0.0f};
    OffMeshLinkData m_OnLink;
    std::vector<glm::vec3> m_Corners;
    std::unique_ptr<dtPathCorridor> m_Corridor;
    // The mesh the agent was placed on; placed again when the active mesh changes.
    NavMesh* m_Mesh = nullptr;
    uint64_t m_PolygonRef = 0;
    // The polygon the current link starts from, to step back onto when the link is turned off.
    uint64_t m_LinkStartPolygon = 0;
    std::unique_ptr<Scratch> m_Scratch;
    NavigationSystem* m_System = nullptr;
    // The path's length from the agent on, worked out again only after the path or the agent moved.
    mutable float m_RemainingDistance = 0.0f;
    mutable bool m_RemainingDirty = true;
};

} // namespace Engine
