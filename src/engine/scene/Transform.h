#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the ordered list of its
// children. World values are derived from the parent chain when asked. Drawing may place an object
// apart from its pose (a physics body between its last two steps): gameplay never sees that.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace Engine
{

class SceneObject;

enum class Space
{
    World,
    Self,
};

class Transform
{
public:
    explicit Transform(SceneObject& owner) : m_Owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return m_Owner; }

    const glm::vec3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    // Turns the object so that its forward axis points along direction.
    void SetForward(const glm::vec3& direction);

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Rotation only: directions keep their length.
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    // Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& local) const;
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    Transform* Parent() const { return m_Parent; }
    // Moves this transform under parent (nullptr: to the root of its scene), appended as the last
    // child. worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by path of child names ("Hips/Spine"), or nullptr.
    Transform* Find(std::string_view path) const;
    // The first descendant with that name, depth-first, or nullptr.
    Transform* FindDeep(std::string_view name) const;

    // Counts every change of this transform's local pose; readers compare it to see movement.
    unsigned Version() const { return m_Version; }

    // Where the object is drawn: its world pose, unless a drawn pose or offset is set on it or above.
    glm::mat4 DrawMatrix() const;
    glm::vec3 DrawPosition() const { return DrawPoint(glm::vec3(0.0f)); }
    glm::quat DrawRotation() const;
    // TransformPoint as drawn.
    glm::vec3 DrawPoint(const glm::vec3& local) const;
    // Draws this transform (and so its children) at a world pose instead of its own, until cleared.
    void SetDrawPose(const glm::vec3& position, const glm::quat& rotation);
    void ClearDrawPose() { m_HasDrawPose = false; }
    bool HasDrawPose() const { return m_HasDrawPose; }
    // A world-space shift of where this transform and its children are drawn.
    void SetDrawOffset(const glm::vec3& offset) { m_DrawOffset = offset; }
    const glm::vec3& DrawOffset() const { return m_DrawOffset; }

    // Watching: changes at or above a watched transform are reported to the runtime's transform
    // watcher. Watch and Unwatch count, so several things on one transform each watch it.
    void Watch() { AddWatch(1); }
    void Unwatch() { AddWatch(-1); }
    // Whether something at or below this transform is watched.
    bool IsWatched() const { return m_WatchCount > 0; }
    // Watched things on this transform itself, not below it.
    int OwnWatchCount() const { return m_OwnWatchCount; }
    // The watcher has dealt with the last reported change; the next one is reported again.
    void AcknowledgeChange() { m_ChangeReported = false; }
    // A change was reported and not yet acknowledged.
    bool ChangeReported() const { return m_ChangeReported; }

private:
    friend class Runtime;
    friend class SceneObject;

    void Touch()
    {
        ++m_Version;
        ReportChange();
    }
    void ReportChange()
    {
        if (m_WatchCount > 0 && !m_ChangeReported)
        {
            ReportToWatcher();
        }
    }
    void ReportToWatcher();
    // Adds delta to the watch count of this transform and every ancestor.
    void AddWatch(int delta);
    // The same for the ancestors only (the subtree below this one is moving in or out).
    void AddWatchAbove(int delta);

    SceneObject& m_Owner;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    unsigned m_Version = 0;
    int m_WatchCount = 0;
    // Kept apart from the subtree's count: the physics walks ask it of every changed transform.
    int m_OwnWatchCount = 0;
    bool m_ChangeReported = false;
    bool m_HasDrawPose = false;
    glm::vec3 m_DrawPosition{0.0f};
    glm::quat m_DrawRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_DrawOffset{0.0f};
};

} // namespace Engine
