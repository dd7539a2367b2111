#pragma once
// Keyboard and mouse through SDL: every bound key, relative mouse motion for look (with the pointer
// captured when asked) and the left button as the primary pointer.

#include "engine/input/InputSource.h"

namespace Engine
{

class SdlKeyboardMouseSource : public InputSource
{
public:
    explicit SdlKeyboardMouseSource(bool captureMouse);
    ~SdlKeyboardMouseSource() override;

    const char* Name() const override { return "keyboard+mouse"; }
    void Poll(InputFrame& frame) override;

private:
    bool m_Captured;
    bool m_First = true;
};

} // namespace Engine
