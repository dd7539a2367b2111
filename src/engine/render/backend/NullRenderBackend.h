#pragma once
// The backend of headless runs and tests: no window, no events, nothing drawn. It reports a
// virtual screen so world-to-screen maths still has a size.

#include "engine/render/RenderBackend.h"

namespace Engine
{

class NullRenderBackend : public RenderBackend
{
public:
    explicit NullRenderBackend(glm::ivec2 screen = glm::ivec2(1280, 720)) : m_Screen(screen) {}

    const char* Name() const override { return "null"; }
    bool IsHeadless() const override { return true; }
    glm::ivec2 DrawableSize() const override { return m_Screen; }
    void PumpEvents(WindowEvents&) override {}
    void Draw(const FrameDraw&, RenderStats&) override {}
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void SetVSync(bool) override {}

private:
    glm::ivec2 m_Screen;
};

} // namespace Engine
