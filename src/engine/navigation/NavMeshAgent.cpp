#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

namespace
{

constexpr int MaxCorners = 4;
constexpr int MaxPath = 256;
// Closer than this to the end of its path, an agent has arrived.
constexpr float ArrivedEpsilon = 1e-3f;
// Links shorter than this across (a wall to climb straight up) have no direction of their own.
constexpr float LinkAlignMinimum = 0.2f;
// Lining up with a link: the aim point lies up to LinkAlignLead behind its start and reaches it
// LinkAlignReach out.
constexpr float LinkAlignLead = 1.5f;
constexpr float LinkAlignReach = 0.3f;
// Within this distance of a link's start, an agent level with it or past it has reached it.
constexpr float LinkPassReach = 1.0f;
// A link turning more than about 60 degrees from the approach is braked for within this distance,
// down to this fraction of the speed.
constexpr float LinkTurnCosine = 0.5f;
constexpr float LinkBrakeDistance = 2.0f;
constexpr float LinkTurnSpeedFraction = 0.15f;

bool Finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 ToVec(const float* p)
{
    return glm::vec3(p[0], p[1], p[2]);
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

struct NavMeshAgent::Scratch
{
    float CornerVerts[MaxCorners * 3] = {};
    unsigned char CornerFlags[MaxCorners] = {};
    dtPolyRef CornerPolygons[MaxCorners] = {};
    int CornerCount = 0;
    dtPolyRef Path[MaxPath] = {};
    // The whole path's corners, for the remaining distance.
    float AllVerts[MaxPath * 3] = {};
    unsigned char AllFlags[MaxPath] = {};
    dtPolyRef AllPolygons[MaxPath] = {};
};

NavMeshAgent::NavMeshAgent()
    : m_Corridor(std::make_unique<dtPathCorridor>()), m_Scratch(std::make_unique<Scratch>())
{
    m_Corridor->init(MaxPath);
    m_Corners.reserve(MaxCorners);
}

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::IsOnNavMesh() const
{
    return m_Mesh && m_PolygonRef != 0 &&
           m_Mesh->Detour()->isValidPolyRef(static_cast<dtPolyRef>(m_PolygonRef));
}

void NavMeshAgent::SetIsStopped(bool stopped)
{
    if (!IsOnNavMesh())
    {
        Log::Error("NavMeshAgent of \"" + Owner().Name() +
                   "\": the stopped flag can only be set on an active agent placed on a navigation mesh");
        return;
    }
    m_IsStopped = stopped;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target)
{
    m_RemainingDirty = true;
    if (!Finite(target) || !IsOnNavMesh())
    {
        return false;
    }
    const glm::vec3 previous = m_Destination;
    m_Destination = target;
    if (!Plan())
    {
        m_Destination = previous;
        return false;
    }
    m_HasPath = true;
    UpdateCorners();
    return true;
}

void NavMeshAgent::ResetPath()
{
    m_RemainingDirty = true;
    m_HasPath = false;
    m_OnLink = OffMeshLinkData{};
    m_Corridor->reset(static_cast<dtPolyRef>(m_PolygonRef), &m_Position.x);
    m_Scratch->CornerCount = 0;
    m_Corners.clear();
    m_DesiredVelocity = glm::vec3(0.0f);
    m_Velocity = glm::vec3(0.0f);
}

float NavMeshAgent::RemainingDistance() const
{
    if (!m_HasPath || !IsOnNavMesh())
    {
        return INFINITY;
    }
    if (!m_RemainingDirty)
    {
        return m_RemainingDistance;
    }
    // The whole straight path to the end of the corridor, over any links on it: the corridor's own
    // corners stop at the next link, which would make every link's start look like an arrival.
    Scratch& s = *m_Scratch;
    int count = 0;
    m_Mesh->Query()->findStraightPath(m_Corridor->getPos(), m_Corridor->getTarget(), m_Corridor->getPath(),
                                      m_Corridor->getPathCount(), s.AllVerts, s.AllFlags, s.AllPolygons, &count,
                                      MaxPath);
    // On a link the distance counts the link itself: from where the agent stands to the link's end,
    // where the corridor goes on.
    float distance = m_OnLink.Valid ? glm::distance(m_Position, ToVec(m_Corridor->getPos())) : 0.0f;
    glm::vec3 previous = ToVec(m_Corridor->getPos());
    for (int i = 0; i < count; ++i)
    {
        const glm::vec3 corner = ToVec(&s.AllVerts[i * 3]);
        distance += glm::distance(previous, corner);
        previous = corner;
    }
    m_RemainingDistance = distance;
    m_RemainingDirty = false;
    return distance;
}

glm::vec3 NavMeshAgent::SteeringTarget() const
{
    return m_Corners.empty() ? m_Position : m_Corners.front();
}

void NavMeshAgent::CompleteOffMeshLink()
{
    m_RemainingDirty = true;
    if (!m_OnLink.Valid)
    {
        return;
    }
    m_OnLink = OffMeshLinkData{};
    // The corridor already stands at the link's end, on the polygon after it.
    m_Position = ToVec(m_Corridor->getPos());
    m_PolygonRef = m_Corridor->getFirstPoly();
    if (m_PolygonRef == 0 && m_Mesh)
    {
        Place(m_Mesh, m_Position, glm::vec3(m_Radius * 4.0f, m_Height, m_Radius * 4.0f));
    }
    if (m_UpdatePosition)
    {
        WriteTransform();
    }
    if (m_HasPath)
    {
        UpdateCorners();
    }
}

void NavMeshAgent::DeactivateCurrentOffMeshLink()
{
    m_RemainingDirty = true;
    if (!m_OnLink.Valid || !m_Mesh)
    {
        return;
    }
    if (m_OnLink.Link >= 0)
    {
        m_Mesh->SetLinkActive(static_cast<size_t>(m_OnLink.Link), false);
    }
    m_OnLink = OffMeshLinkData{};
    // Back on the side the link started from, the path is planned again without it.
    m_PolygonRef = m_LinkStartPolygon;
    m_LinkStartPolygon = 0;
    m_Corridor->reset(static_cast<dtPolyRef>(m_PolygonRef), &m_Position.x);
    if (m_HasPath)
    {
        Plan();
        UpdateCorners();
    }
}

void NavMeshAgent::SetNextPosition(const glm::vec3& position)
{
    m_RemainingDirty = true;
    if (!Finite(position) || m_OnLink.Valid || !IsOnNavMesh())
    {
        return;
    }
    dtNavMeshQuery* query = m_Mesh->Query();
    const dtQueryFilter* filter = &m_Mesh->Filter();
    m_Corridor->movePosition(&position.x, query, filter);
    const glm::vec3 reached = ToVec(m_Corridor->getPos());
    if (HorizontalDistance(reached, position) > std::max(m_Radius, 0.1f) ||
        std::abs(reached.y - position.y) > m_Height)
    {
        // The corridor could not follow the body. A polygon right under the body that the path
        // does not cross means the body left the path (it fell, or was pushed off a ledge): plan
        // again from there. With no such polygon the body is in the air or hanging: the agent
        // waits where the mesh ends.
        const float extents[3] = {m_Radius, m_Height, m_Radius};
        dtPolyRef under = 0;
        float nearest[3];
        query->findNearestPoly(&position.x, extents, filter, &under, nearest);
        if (under != 0 && under != m_LinkStartPolygon && !PathContains(under) &&
            glm::distance(ToVec(nearest), position) <= m_Height)
        {
            m_Corridor->reset(under, nearest);
            m_PolygonRef = under;
            m_Position = ToVec(nearest);
            if (m_HasPath)
            {
                Plan();
            }
        }
    }
    else
    {
        // The body is past the link it came over.
        m_LinkStartPolygon = 0;
    }
    m_Position = ToVec(m_Corridor->getPos());
    m_PolygonRef = m_Corridor->getFirstPoly();
}

bool NavMeshAgent::Warp(const glm::vec3& position)
{
    m_RemainingDirty = true;
    if (!Finite(position))
    {
        return false;
    }
    NavMesh* mesh = m_System ? m_System->ActiveMesh()
                             : (Runtime::Exists() ? NavigationSystem::Get().ActiveMesh() : nullptr);
    if (!mesh || !Place(mesh, position, glm::vec3(m_Radius * 4.0f, m_Height, m_Radius * 4.0f)))
    {
        return false;
    }
    m_OnLink = OffMeshLinkData{};
    m_LinkStartPolygon = 0;
    m_DesiredVelocity = glm::vec3(0.0f);
    m_Velocity = glm::vec3(0.0f);
    if (m_UpdatePosition)
    {
        WriteTransform();
    }
    if (m_HasPath)
    {
        Plan();
        UpdateCorners();
    }
    return true;
}

bool NavMeshAgent::FollowBody(const glm::vec3& position)
{
    SetNextPosition(position);
    // A path that lost a polygon is planned again by the frame's update, not here.
    if (m_OnLink.Valid || !m_HasPath || !IsOnNavMesh() ||
        !m_Corridor->isValid(MaxPath, m_Mesh->Query(), &m_Mesh->Filter()))
    {
        return m_OnLink.Valid;
    }
    UpdateCorners();
    return TryEnterLink();
}

void NavMeshAgent::UpdateAgent(float deltaTime)
{
    m_RemainingDirty = true;
    if (!IsOnNavMesh())
    {
        m_DesiredVelocity = glm::vec3(0.0f);
        m_Velocity = glm::vec3(0.0f);
        return;
    }
    if (m_OnLink.Valid)
    {
        if (!m_AutoTraverseOffMeshLink)
        {
            // Waiting on the link until it is completed.
            m_DesiredVelocity = glm::vec3(0.0f);
            m_Velocity = glm::vec3(0.0f);
            return;
        }
        CompleteOffMeshLink();
    }
    if (m_HasPath)
    {
        if (!m_Corridor->isValid(MaxPath, m_Mesh->Query(), &m_Mesh->Filter()))
        {
            // A polygon of the path went away (a link turned off): the same destination, a new path.
            Plan();
        }
        UpdateCorners();
        if (TryEnterLink())
        {
            if (!m_AutoTraverseOffMeshLink)
            {
                return;
            }
            CompleteOffMeshLink();
        }
    }
    UpdateDesiredVelocity();
    Steer(deltaTime);
    if (m_UpdatePosition)
    {
        MoveSelf(deltaTime);
    }
}

void NavMeshAgent::OnCreate()
{
    m_Position = GetTransform().Position();
}

void NavMeshAgent::OnEnable()
{
    m_System = &NavigationSystem::Get();
    m_System->Register(*this);
    if (NavMesh* mesh = m_System->ActiveMesh())
    {
        Place(mesh, GetTransform().Position(), glm::vec3(m_Height));
    }
}

void NavMeshAgent::OnDisable()
{
    if (m_System)
    {
        m_System->Unregister(*this);
        m_System = nullptr;
    }
    ResetPath();
    ClearPlacement();
}

void NavMeshAgent::OnDestroy() {}

void NavMeshAgent::OnActiveMeshChanged(NavMesh* mesh)
{
    if (mesh == m_Mesh)
    {
        return;
    }
    const bool hadPath = m_HasPath;
    ClearPlacement();
    if (mesh)
    {
        Place(mesh, GetTransform().Position(), glm::vec3(m_Height));
    }
    if (hadPath && IsOnNavMesh() && Plan())
    {
        UpdateCorners();
    }
    else
    {
        ResetPath();
    }
}

bool NavMeshAgent::Place(NavMesh* mesh, const glm::vec3& position, const glm::vec3& halfExtents)
{
    m_RemainingDirty = true;
    dtPolyRef polygon = 0;
    float nearest[3];
    if (dtStatusFailed(mesh->Query()->findNearestPoly(&position.x, &halfExtents.x, &mesh->Filter(), &polygon,
                                                      nearest)) ||
        polygon == 0)
    {
        return false;
    }
    m_Mesh = mesh;
    m_PolygonRef = polygon;
    m_Position = ToVec(nearest);
    m_Corridor->reset(polygon, nearest);
    return true;
}

void NavMeshAgent::ClearPlacement()
{
    m_RemainingDirty = true;
    m_Mesh = nullptr;
    m_PolygonRef = 0;
    m_LinkStartPolygon = 0;
    m_OnLink = OffMeshLinkData{};
    m_Corridor->reset(0, &m_Position.x);
    m_Scratch->CornerCount = 0;
    m_Corners.clear();
}

bool NavMeshAgent::Plan()
{
    m_RemainingDirty = true;
    if (!IsOnNavMesh())
    {
        return false;
    }
    dtNavMeshQuery* query = m_Mesh->Query();
    const dtQueryFilter* filter = &m_Mesh->Filter();
    const float extents[3] = {2.0f, m_Height * 2.0f, 2.0f};
    dtPolyRef end = 0;
    float endPoint[3];
    query->findNearestPoly(&m_Destination.x, extents, filter, &end, endPoint);
    if (end == 0)
    {
        return false;
    }
    // On a link the corridor already stands at its end, where the new path begins.
    if (!m_OnLink.Valid)
    {
        m_Corridor->reset(static_cast<dtPolyRef>(m_PolygonRef), &m_Position.x);
    }
    const dtPolyRef start = m_Corridor->getFirstPoly();
    const float* startPoint = m_Corridor->getPos();
    Scratch& s = *m_Scratch;
    int count = 0;
    if (dtStatusFailed(query->findPath(start, end, startPoint, endPoint, filter, s.Path, &count, MaxPath)) ||
        count == 0)
    {
        return false;
    }
    float target[3] = {endPoint[0], endPoint[1], endPoint[2]};
    if (s.Path[count - 1] != end)
    {
        // A partial path ends at the point of its last polygon nearest the destination.
        query->closestPointOnPoly(s.Path[count - 1], endPoint, target, nullptr);
    }
    m_Corridor->setCorridor(target, s.Path, count);
    return true;
}

void NavMeshAgent::UpdateCorners()
{
    Scratch& s = *m_Scratch;
    s.CornerCount = m_Corridor->findCorners(s.CornerVerts, s.CornerFlags, s.CornerPolygons, MaxCorners,
                                            m_Mesh->Query(), &m_Mesh->Filter());
    m_Corners.clear();
    for (int i = 0; i < s.CornerCount; ++i)
    {
        m_Corners.push_back(ToVec(&s.CornerVerts[i * 3]));
    }
}

bool NavMeshAgent::TryEnterLink()
{
    m_RemainingDirty = true;
    Scratch& s = *m_Scratch;
    if (s.CornerCount == 0 || (s.CornerFlags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) == 0)
    {
        return false;
    }
    const glm::vec3 corner = ToVec(s.CornerVerts);
    const float trigger = std::max(m_Radius * 0.5f, 0.25f);
    const float distance = HorizontalDistance(corner, m_Position);
    // Reached: at the start, or close by and already level with it or past it the way the link
    // goes (an agent coming in fast or from the side does not hit the start exactly).
    const glm::vec3 across = LinkDirection(s.CornerPolygons[0], corner);
    const bool level = across != glm::vec3(0.0f) && distance < LinkPassReach &&
                       glm::dot(glm::vec3(m_Position.x - corner.x, 0.0f, m_Position.z - corner.z), across) >= 0.0f;
    if ((distance > trigger && !level) || std::abs(corner.y - m_Position.y) > m_Height)
    {
        return false;
    }
    dtPolyRef refs[2] = {0, 0};
    float start[3];
    float end[3];
    if (!m_Corridor->moveOverOffmeshConnection(s.CornerPolygons[0], refs, start, end, m_Mesh->Query()))
    {
        return false;
    }
    const int link = m_Mesh->LinkOfPolygon(refs[1]);
    m_OnLink.Valid = true;
    m_OnLink.StartPos = ToVec(start);
    m_OnLink.EndPos = ToVec(end);
    m_OnLink.Link = link;
    if (link >= 0)
    {
        const NavLink& data = m_Mesh->Links()[static_cast<size_t>(link)];
        m_OnLink.Kind = data.Kind;
        m_OnLink.Area = data.Area;
    }
    else
    {
        unsigned char area = 0;
        m_Mesh->Detour()->getPolyArea(refs[1], &area);
        m_OnLink.Kind = NavLinkKind::Manual;
        m_OnLink.Area = area;
    }
    m_LinkStartPolygon = refs[0] != 0 ? refs[0] : m_PolygonRef;
    m_DesiredVelocity = glm::vec3(0.0f);
    m_Velocity = glm::vec3(0.0f);
    return true;
}

void NavMeshAgent::UpdateDesiredVelocity()
{
    m_DesiredVelocity = glm::vec3(0.0f);
    const Scratch& s = *m_Scratch;
    if (m_IsStopped || !m_HasPath || m_OnLink.Valid || s.CornerCount == 0)
    {
        return;
    }
    const float remaining = RemainingDistance();
    if (remaining <= ArrivedEpsilon)
    {
        return;
    }
    glm::vec3 direction = m_Corners[0] - m_Position;
    if (glm::length(direction) < 1e-4f && s.CornerCount > 1)
    {
        direction = m_Corners[1] - m_Position;
    }
    float speed = m_Speed;
    if ((s.CornerFlags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0)
    {
        ApproachLink(direction, speed);
    }
    const float length = glm::length(direction);
    if (length < 1e-4f)
    {
        return;
    }
    if (m_StoppingDistance > 0.0f && remaining < m_StoppingDistance)
    {
        speed *= remaining / m_StoppingDistance;
    }
    m_DesiredVelocity = direction / length * speed;
}

bool NavMeshAgent::IsOnMesh(const glm::vec3& point) const
{
    // Within a cell or so of the mesh, at about the agent's feet.
    const float extents[3] = {0.2f, m_Height * 0.5f, 0.2f};
    dtPolyRef polygon = 0;
    glm::vec3 nearest(0.0f);
    m_Mesh->Query()->findNearestPoly(&point.x, extents, &m_Mesh->Filter(), &polygon, &nearest.x);
    return polygon != 0 && HorizontalDistance(nearest, point) < 0.1f;
}

glm::vec3 NavMeshAgent::LinkDirection(uint64_t linkPolygon, const glm::vec3& start) const
{
    const int link = m_Mesh->LinkOfPolygon(linkPolygon);
    if (link < 0)
    {
        return glm::vec3(0.0f);
    }
    const NavLink& data = m_Mesh->Links()[static_cast<size_t>(link)];
    // A two-way link is taken from whichever end the path reaches first.
    const glm::vec3 far = glm::distance(start, data.Start) <= glm::distance(start, data.End) ? data.End : data.Start;
    const glm::vec3 across(far.x - start.x, 0.0f, far.z - start.z);
    const float length = glm::length(across);
    return length < LinkAlignMinimum ? glm::vec3(0.0f) : across / length;
}

void NavMeshAgent::ApproachLink(glm::vec3& direction, float& speed) const
{
    const Scratch& s = *m_Scratch;
    const glm::vec3 start = m_Corners[0];
    const glm::vec3 across = LinkDirection(s.CornerPolygons[0], start);
    const float distance = HorizontalDistance(start, m_Position);
    if (across == glm::vec3(0.0f) || distance < 1e-3f)
    {
        return;
    }
    // Aim at a point on the link's line short of its start, closing in as the agent nears it, so
    // the agent arrives running the way the link goes, with a run-up, rather than across it.
    const glm::vec3 aim = start - across * std::clamp(distance - LinkAlignReach, 0.0f, LinkAlignLead);
    if (IsOnMesh(aim))
    {
        direction = aim - m_Position;
    }
    // A link that turns back on the approach is reached slowly, so the turn can be made on the spot.
    const glm::vec3 approach(start.x - m_Position.x, 0.0f, start.z - m_Position.z);
    if (glm::dot(approach / distance, across) < LinkTurnCosine && distance < LinkBrakeDistance)
    {
        speed *= std::max(distance / LinkBrakeDistance, LinkTurnSpeedFraction);
    }
}

void NavMeshAgent::Steer(float deltaTime)
{
    const glm::vec3 change = m_DesiredVelocity - m_Velocity;
    const float length = glm::length(change);
    const float limit = m_Acceleration * deltaTime;
    m_Velocity = length > limit && length > 0.0f ? m_Velocity + change * (limit / length) : m_DesiredVelocity;
}

void NavMeshAgent::MoveSelf(float deltaTime)
{
    m_RemainingDirty = true;
    glm::vec3 step = m_Velocity * deltaTime;
    const float stepLength = glm::length(step);
    if (stepLength <= 0.0f)
    {
        return;
    }
    const Scratch& s = *m_Scratch;
    // The last corner is the end of the path: never step past it.
    if (s.CornerCount == 1 && (s.CornerFlags[0] & DT_STRAIGHTPATH_END) != 0 &&
        glm::distance(m_Corners[0], m_Position) <= stepLength)
    {
        step = m_Corners[0] - m_Position;
    }
    const glm::vec3 target = m_Position + step;
    m_Corridor->movePosition(&target.x, m_Mesh->Query(), &m_Mesh->Filter());
    m_Position = ToVec(m_Corridor->getPos());
    m_PolygonRef = m_Corridor->getFirstPoly();
    WriteTransform();
    if (m_UpdateRotation && std::hypot(m_Velocity.x, m_Velocity.z) > 1e-3f)
    {
        Transform& transform = GetTransform();
        const glm::quat facing =
            glm::angleAxis(std::atan2(m_Velocity.x, m_Velocity.z), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::quat current = transform.Rotation();
        const float angle =
            glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(current, facing)))));
        const float turn = m_AngularSpeed * deltaTime;
        transform.SetRotation(angle <= turn ? facing : glm::slerp(current, facing, turn / angle));
    }
}

void NavMeshAgent::WriteTransform()
{
    GetTransform().SetPosition(m_Position);
}

bool NavMeshAgent::PathContains(uint64_t polygonRef) const
{
    const dtPolyRef* path = m_Corridor->getPath();
    const int count = m_Corridor->getPathCount();
    return std::find(path, path + count, static_cast<dtPolyRef>(polygonRef)) != path + count;
}

} // namespace Engine
