#pragma once
// Where a window backend reports what happened to the window while pumping its events.

namespace Engine
{

class WindowEvents
{
public:
    virtual ~WindowEvents() = default;
    virtual void OnQuitRequested() = 0;
    virtual void OnFocusChanged(bool hasFocus) = 0;
};

} // namespace Engine
