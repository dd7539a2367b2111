#pragma once
// One loaded scene: a name and its ordered root objects. The main scene is loaded first and never
// unloaded; map scenes are loaded next to it.

#include <string>
#include <vector>

namespace Engine
{

class SceneObject;

class Scene
{
public:
    Scene(std::string name, int handle) : m_Name(std::move(name)), m_Handle(handle) {}

    const std::string& Name() const { return m_Name; }
    int Handle() const { return m_Handle; }
    // True once its objects exist; false while it loads and after it unloads.
    bool IsLoaded() const { return m_Loaded; }
    const std::vector<SceneObject*>& RootObjects() const { return m_Roots; }
    int RootCount() const { return static_cast<int>(m_Roots.size()); }

private:
    friend class Runtime;
    friend class SceneManager;

    std::string m_Name;
    int m_Handle;
    bool m_Loaded = false;
    bool m_Unloading = false;
    std::vector<SceneObject*> m_Roots;
};

} // namespace Engine
