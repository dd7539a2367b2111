/*
 * Stores a local pose for each node and works out world values by walking up the parents on each
 * query, with no cached world pose. World setters convert into the parent's space and end in the
 * local setters, which call Touch. A separate draw pose and offset affect only the Draw functions.
 * Watch counts are kept along the parent chain, so a node knows whether it or something below it
 * is watched.
 */
#include "engine/scene/Transform.h"

#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformWatcher.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/matrix.hpp>

namespace Engine
{

namespace
{
// Without a runtime there is no watcher, so a transform can still be destroyed after the runtime
// is gone.
TransformWatcher* CurrentWatcher()
{
    return Runtime::Exists() ? Runtime::Current().GetTransformWatcher() : nullptr;
}

// A reported change the watcher has not dealt with must not outlive the watching.
void DropReport(Transform& transform, bool& reported)
{
    if (!reported)
    {
        return;
    }
    // Cleared before the watcher is told, so the same report cannot be dropped twice.
    reported = false;
    if (TransformWatcher* watcher = CurrentWatcher())
    {
        watcher->OnTransformUnwatched(transform);
    }
}
} // namespace

Transform::~Transform()
{
    DropReport(*this, m_ChangeReported);
}

void Transform::ReportToWatcher()
{
    if (TransformWatcher* watcher = CurrentWatcher())
    {
        // Set before the notice, so if the watch ends inside the callback the report is still
        // found and dropped.
        m_ChangeReported = true;
        watcher->OnTransformChanged(*this);
    }
}

void Transform::AddWatch(int delta)
{
    // The own count covers this transform alone, while the watch count also includes its
    // descendants. One watch on a grandchild gives it an own count of 1, and a watch count of 1 on
    // it, its parent and its grandparent.
    m_OwnWatchCount += delta;
    m_WatchCount += delta;
    AddWatchAbove(delta);
    if (m_WatchCount == 0)
    {
        DropReport(*this, m_ChangeReported);
    }
}

void Transform::AddWatchAbove(int delta)
{
    if (delta == 0)
    {
        return;
    }
    for (Transform* t = m_Parent; t; t = t->m_Parent)
    {
        t->m_WatchCount += delta;
        // An ancestor loses its pending report once the last watch at or below it is gone.
        if (t->m_WatchCount == 0)
        {
            DropReport(*t, t->m_ChangeReported);
        }
    }
}

void Transform::SetLocalPosition(const glm::vec3& position)
{
    m_LocalPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    // Kept at unit length, so repeated turns do not pile up rounding error and the matrix
    // conversion stays a pure rotation.
    m_LocalRotation = Math::Normalize(rotation);
    Touch();
}

void Transform::SetLocalScale(const glm::vec3& scale)
{
    m_LocalScale = scale;
    Touch();
}

glm::vec3 Transform::LocalEulerAngles() const
{
    return Math::EulerAngles(m_LocalRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    SetLocalRotation(Math::Euler(degrees));
}

glm::vec3 Transform::Position() const
{
    // The local position is a point in the parent's space, so the parent's scale and rotation
    // apply to it. Under an unrotated root at x = 10 with scale 2, local x = 3 gives world x = 16.
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const glm::vec3& position)
{
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const
{
    return m_Parent ? Math::Normalize(m_Parent->Rotation() * m_LocalRotation) : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& rotation)
{
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // world rotation, in that order.
    SetLocalRotation(m_Parent ? glm::inverse(m_Parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
{
    // The two steps do not affect each other, as both conversions depend only on the parent.
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const
{
    return Math::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees)
{
    SetRotation(Math::Euler(degrees));
}

glm::vec3 Transform::LossyScale() const
{
    // Multiplies per axis and ignores rotation, so it is only approximate for rotated children. A
    // child turned 90 degrees about z under a parent scaled (2, 1, 1) reports (2, 1, 1), although
    // its y axis is the stretched one.
    return m_Parent ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale;
}

glm::vec3 Transform::Forward() const
{
    return Rotation() * Math::Forward;
}

glm::vec3 Transform::Up() const
{
    return Rotation() * Math::Up;
}

glm::vec3 Transform::Right() const
{
    return Rotation() * Math::Right;
}

void Transform::SetForward(const glm::vec3& direction)
{
    SetRotation(Math::LookRotation(direction, Math::Up));
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    // Applied right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                      glm::scale(glm::mat4(1.0f), m_LocalScale);
    return m_Parent ? m_Parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::DrawMatrix() const
{
    glm::mat4 world;
    // A draw pose replaces the position and rotation of the whole chain above, but scale still
    // comes from the hierarchy.
    if (m_HasDrawPose)
    {
        world = glm::translate(glm::mat4(1.0f), m_DrawPosition) * glm::mat4_cast(m_DrawRotation) *
                glm::scale(glm::mat4(1.0f), LossyScale());
    }
    else
    {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                          glm::scale(glm::mat4(1.0f), m_LocalScale);
        // Going through the parent's draw matrix makes children follow its draw pose and offset.
        world = m_Parent ? m_Parent->DrawMatrix() * local : local;
    }
    if (m_DrawOffset != glm::vec3(0.0f))
    {
        // Multiplied from the left, so the offset shifts along world axes whatever the rotation or
        // scale.
        world = glm::translate(glm::mat4(1.0f), m_DrawOffset) * world;
    }
    return world;
}

glm::quat Transform::DrawRotation() const
{
    if (m_HasDrawPose)
    {
        return m_DrawRotation;
    }
    return m_Parent ? Math::Normalize(m_Parent->DrawRotation() * m_LocalRotation) : m_LocalRotation;
}

// Gives the same point as DrawMatrix without building matrices; a change to either must be made in
// both.
glm::vec3 Transform::DrawPoint(const glm::vec3& local) const
{
    glm::vec3 world;
    if (m_HasDrawPose)
    {
        world = m_DrawPosition + m_DrawRotation * (LossyScale() * local);
    }
    else
    {
        glm::vec3 inParent = m_LocalPosition + m_LocalRotation * (m_LocalScale * local);
        world = m_Parent ? m_Parent->DrawPoint(inParent) : inParent;
    }
    return world + m_DrawOffset;
}

void Transform::SetDrawPose(const glm::vec3& position, const glm::quat& rotation)
{
    // The logical pose is left alone and Touch is not called.
    m_HasDrawPose = true;
    m_DrawPosition = position;
    m_DrawRotation = rotation;
}

glm::mat4 Transform::WorldToLocalMatrix() const
{
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    glm::vec3 inParent = m_LocalPosition + m_LocalRotation * (m_LocalScale * local);
    return m_Parent ? m_Parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    // Parents are undone first, from the root down, and then this node's translation, rotation and
    // scale, the reverse of TransformPoint.
    glm::vec3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    glm::vec3 unscaled = glm::inverse(m_LocalRotation) * (inParent - m_LocalPosition);
    // An axis with zero scale has no inverse, so it yields 0 instead of dividing by zero.
    return {m_LocalScale.x != 0.0f ? unscaled.x / m_LocalScale.x : 0.0f,
            m_LocalScale.y != 0.0f ? unscaled.y / m_LocalScale.y : 0.0f,
            m_LocalScale.z != 0.0f ? unscaled.z / m_LocalScale.z : 0.0f};
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const
{
    // Only rotation is applied, so the length is kept; TransformVector also applies scale.
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const
{
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const
{
    // Subtracting the transformed origin cancels the translation.
    return TransformPoint(local) - TransformPoint(glm::vec3(0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const
{
    return InverseTransformPoint(world) - InverseTransformPoint(glm::vec3(0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space)
{
    // In Self space the step follows the object's own axes but ignores its scale: a delta of 1 on
    // an object scaled by 2 moves it 1 world unit.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space)
{
    glm::quat turn = Math::Euler(eulerDegrees);
    if (space == Space::Self)
    {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left to turn about the world's.
        SetLocalRotation(m_LocalRotation * turn);
    }
    else
    {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up)
{
    glm::vec3 direction = worldTarget - Position();
    // A target at the object's own position gives no direction to face, so the rotation stays as
    // it is.
    if (Math::SqrMagnitude(direction) > 0.0f)
    {
        SetRotation(Math::LookRotation(direction, up));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    Runtime::Current().Reparent(m_Owner, parent ? &parent->Owner() : nullptr, worldPositionStays);
}

Transform* Transform::GetChild(int index) const
{
    return index >= 0 && index < ChildCount() ? m_Children[static_cast<size_t>(index)] : nullptr;
}

int Transform::SiblingIndex() const
{
    const std::vector<Transform*>* siblings = m_Parent ? &m_Parent->m_Children : nullptr;
    if (!siblings)
    {
        // Roots have no parent list; the runtime answers for their order.
        return Runtime::Current().RootIndex(m_Owner);
    }
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!m_Parent)
    {
        Runtime::Current().SetRootIndex(m_Owner, index);
        return;
    }
    std::vector<Transform*>& siblings = m_Parent->m_Children;
    std::erase(siblings, this);
    // The index counts positions after this one has been taken out. In A, B, C, moving A to 1
    // gives B, A, C, and an index of 5 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(m_Parent ? m_Parent->ChildCount() : 1 << 30);
}

Transform& Transform::Root()
{
    Transform* current = this;
    while (current->m_Parent)
    {
        current = current->m_Parent;
    }
    return *current;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* current = this; current; current = current->m_Parent)
    {
        if (current == &ancestor)
        {
            return true;
        }
    }
    return false;
}

// Each path segment picks the first child with that name, and the search never backtracks: with
// two children named "Arm", "Arm/Hand" fails if only the second has a "Hand". An empty path gives
// nullptr.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty() && current)
    {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children)
        {
            if (child->Owner().Name() == name)
            {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::FindDeep(std::string_view name) const
{
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child beats a direct match on the second.
    for (Transform* child : m_Children)
    {
        if (child->Owner().Name() == name)
        {
            return child;
        }
        if (Transform* found = child->FindDeep(name))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace Engine
