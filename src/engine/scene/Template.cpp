/*
 * Turns each Instantiate overload into one call to Build, which differs between them only in how
 * the finished root is placed.
 */
#include "engine/scene/Template.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

SceneObject& Template::Instantiate() const
{
    // The empty pose is never read for this placement.
    return Build(Placement::TemplatePose, {}, {}, nullptr);
}

SceneObject& Template::Instantiate(const glm::vec3& position, const glm::quat& rotation) const
{
    return Build(Placement::WorldPose, position, rotation, nullptr);
}

SceneObject& Template::Instantiate(Transform& parent) const
{
    return Build(Placement::UnderParent, {}, {}, &parent);
}

SceneObject& Template::Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform& parent) const
{
    return Build(Placement::WorldPoseUnderParent, position, rotation, &parent);
}

SceneObject& Template::Build(Placement placement, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent) const
{
    Runtime& runtime = Runtime::Current();
    // The root stays suspended while it is filled and placed, so Resume must follow on every path.
    SceneObject& root = runtime.CreateSuspended(m_RootName);
    if (m_Builder)
    {
        m_Builder(root);
    }
    Transform& transform = root.GetTransform();
    switch (placement)
    {
    case Placement::TemplatePose:
        break;
    case Placement::WorldPose:
        transform.SetPositionAndRotation(position, rotation);
        break;
    case Placement::UnderParent:
        // Passing false keeps the local values the builder set.
        transform.SetParent(parent, false);
        break;
    case Placement::WorldPoseUnderParent:
        // The parent comes first because the world pose is converted into its space. Under an
        // unrotated, unscaled parent at x = 10, world x = 12 is stored as local 2; parenting
        // afterwards would keep local 12 and land at 22.
        transform.SetParent(parent, false);
        transform.SetPositionAndRotation(position, rotation);
        break;
    }
    runtime.Resume(root);
    return root;
}

} // namespace Engine
