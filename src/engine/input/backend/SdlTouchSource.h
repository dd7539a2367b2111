#pragma once
// Touch screens through SDL: the first finger down on any touch device is the primary pointer, with
// its movement since the last frame as the delta.

#include "engine/input/InputSource.h"

#include <glm/vec2.hpp>

namespace Engine
{

class SdlTouchSource : public InputSource
{
public:
    const char* Name() const override { return "touch"; }
    void Poll(InputFrame& frame) override;

private:
    bool m_WasDown = false;
    long long m_FingerId = 0;
    glm::vec2 m_Last{0.0f};
};

} // namespace Engine
