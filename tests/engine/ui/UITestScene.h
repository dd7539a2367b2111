#pragma once
// A canvas of a fixed screen size with a scripted pointer and keyboard, for widget tests: build
// widgets under it in code, run frames, click.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenDraw.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <string>
#include <vector>

namespace UITest
{

class UITestScene
{
public:
    explicit UITestScene(glm::ivec2 screen = {1920, 1080}, glm::vec2 reference = {1920.0f, 1080.0f})
    {
        m_Input = &m_Runtime.AddSystem<Engine::Input>();
        m_Script = &m_Input->AddScripted();
        m_Root = &Engine::SceneObject::Create("UI");
        m_Canvas = &m_Root->AddComponent<Engine::Canvas>();
        m_Canvas->SetScreenSize(screen);
        m_Canvas->SetReferenceResolution(reference);
    }

    Engine::Runtime& Runtime() { return m_Runtime; }
    Engine::ScriptedInput& Script() { return *m_Script; }
    Engine::Canvas& Canvas() { return *m_Canvas; }
    Engine::RectTransform& Root() { return *m_Root->GetComponent<Engine::RectTransform>(); }

    // A widget with a rect transform under parent (the canvas when none).
    Engine::RectTransform& Widget(const std::string& name, Engine::RectTransform* parent = nullptr)
    {
        Engine::Transform& under = parent ? parent->GetTransform() : m_Root->GetTransform();
        Engine::SceneObject& object = Engine::SceneObject::Create(name, under);
        return object.AddComponent<Engine::RectTransform>();
    }

    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Runtime.RunFrame(1.0 / 60.0);
        }
    }

    // Press and release at point, a frame each.
    void Click(const glm::vec2& point)
    {
        m_Script->SetPointer(true, point);
        Frames();
        m_Script->SetPointer(false, point);
        Frames();
    }

    // A key pressed for a frame and released for one (so the next tap is a fresh press).
    void TapKey(Engine::Key key)
    {
        m_Script->TapKey(key);
        Frames(2);
    }

    // Draws the canvases into buffers of the test's own (the runtime here has no renderer).
    Engine::ScreenDraw& Draw()
    {
        m_Screen.Clear();
        Engine::UISystem::Get().Draw(m_Screen);
        return m_Screen;
    }
    const std::vector<Engine::QuadVertex>& Vertices() const { return m_Vertices; }
    const std::vector<Engine::QuadBatch>& Batches() const { return m_Batches; }

    static glm::vec2 Centre(const Engine::RectTransform& rect)
    {
        glm::vec4 box = rect.WorldRect();
        return glm::vec2(box.x + box.z * 0.5f, box.y + box.w * 0.5f);
    }

private:
    Engine::Runtime m_Runtime;
    Engine::Input* m_Input = nullptr;
    Engine::ScriptedInput* m_Script = nullptr;
    Engine::SceneObject* m_Root = nullptr;
    Engine::Canvas* m_Canvas = nullptr;
    std::vector<Engine::QuadVertex> m_Vertices;
    std::vector<Engine::QuadBatch> m_Batches;
    Engine::ScreenDraw m_Screen{m_Vertices, m_Batches};
};

} // namespace UITest
