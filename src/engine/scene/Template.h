#pragma once
// A named builder that creates a scene-object hierarchy with its configured values. Copying a
// template runs the builder for a fresh root, places it, and only then runs the creation hooks, so
// every component sees its configured values and the references between the copies.

#include "engine/resources/Asset.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Engine
{

class SceneObject;
class Transform;

class Template : public Asset
{
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string rootName, Builder builder) : m_RootName(std::move(rootName)), m_Builder(std::move(builder)) {}

    // The name every copy's root object gets.
    const std::string& RootName() const { return m_RootName; }
    bool Valid() const { return static_cast<bool>(m_Builder); }

    // A copy at the pose the builder gave the root, in the active scene.
    SceneObject& Instantiate() const;
    // A copy at a world pose, in the active scene.
    SceneObject& Instantiate(const glm::vec3& position, const glm::quat& rotation) const;
    // A copy under parent with the template's pose as its local pose, appended as the last child.
    SceneObject& Instantiate(Transform& parent) const;
    // A copy under parent at a world pose.
    SceneObject& Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform& parent) const;

    // The copy's component of type T (nullptr when it has none).
    template <class T, class... Args> T* InstantiateComponent(Args&&... args) const;

private:
    enum class Placement
    {
        TemplatePose,
        WorldPose,
        UnderParent,
        WorldPoseUnderParent,
    };

    SceneObject& Build(Placement placement, const glm::vec3& position, const glm::quat& rotation,
                       Transform* parent) const;

    std::string m_RootName;
    Builder m_Builder;
};

} // namespace Engine

#include "engine/scene/SceneObject.h"

template <class T, class... Args> T* Engine::Template::InstantiateComponent(Args&&... args) const
{
    return Instantiate(std::forward<Args>(args)...).template GetComponent<T>();
}
