#pragma once
// Inactive copies of templates, handed out and taken back instead of created and destroyed. Copies
// wait under the pool's scene object ("[Kitbase] ObjectPool"); a copy destroyed while pooled is
// simply dropped. Templates are identified by their address (the registry owns each one for the run).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "kitbase/Pool/PreloadedTemplate.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine
{
class SceneObject;
class Template;
class Transform;
} // namespace Engine

namespace Kitbase
{

class ObjectPool final : public Engine::Component
{
public:
    explicit ObjectPool(std::vector<PreloadedTemplate> preloadedTemplates = {})
        : m_PreloadedTemplates(std::move(preloadedTemplates))
    {
    }

    static ObjectPool* Instance();
    static bool IsInitialized();

    // A copy at the origin, at a world pose, or at a world pose under parent (nullptr: no parent).
    static Engine::SceneObject& Get(const Engine::Template& source);
    static Engine::SceneObject& Get(const Engine::Template& source, const glm::vec3& position,
                                    const glm::quat& rotation);
    static Engine::SceneObject& Get(const Engine::Template& source, const glm::vec3& position,
                                    const glm::quat& rotation, Engine::Transform* parent);
    // True while the object is a copy handed out by the pool.
    static bool IsPoolObject(const Engine::SceneObject& instantiatedObject);
    // Takes a handed-out copy back (deactivated, under the pool); logs an error for any other object.
    static void Return(Engine::SceneObject& instantiatedObject);
    // Makes Count inactive copies of each entry's template.
    static void PreloadTemplates(std::span<const PreloadedTemplate> templates);
    static void MarkToSurviveSceneChanges();
    static void DomainReset();

    const std::vector<PreloadedTemplate>& PreloadedTemplates() const { return m_PreloadedTemplates; }
    // Inactive copies of source waiting in the pool (destroyed ones included until they are met).
    size_t PooledCount(const Engine::Template& source) const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    static void ArmUnloadHandler();
    static void DisarmUnloadHandler();

    std::vector<PreloadedTemplate> m_PreloadedTemplates;
    std::unordered_map<const Engine::Template*, std::vector<Engine::Ref<Engine::SceneObject>>> m_Pool;
    // Instance id of a handed-out copy -> its template.
    std::unordered_map<int, const Engine::Template*> m_InstantiatedSceneObjects;
};

} // namespace Kitbase
