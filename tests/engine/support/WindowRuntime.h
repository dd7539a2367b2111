#pragma once
// A runtime that draws into a real window of the default size, for tests that read back what they
// drew; where no window opens it has no renderer and says why.

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

#include <memory>
#include <string>

namespace Tests
{

class WindowRuntime
{
public:
    WindowRuntime()
    {
        if (std::unique_ptr<Engine::RenderBackend> backend =
                Engine::RenderSystem::CreateWindowed(Engine::WindowSettings{}, m_Problem))
        {
            m_Render = &m_Runtime.AddSystem<Engine::RenderSystem>(std::move(backend));
        }
    }
    WindowRuntime(const WindowRuntime&) = delete;
    WindowRuntime& operator=(const WindowRuntime&) = delete;

    // Null where no window opened.
    Engine::RenderSystem* Render() const { return m_Render; }
    const std::string& Problem() const { return m_Problem; }
    Engine::Runtime& Runtime() { return m_Runtime; }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Runtime.RunFrame(1.0 / 60.0);
        }
    }

private:
    Engine::Runtime m_Runtime;
    std::string m_Problem;
    Engine::RenderSystem* m_Render = nullptr;
};

} // namespace Tests
