#pragma once
// Whether the X display a DISPLAY value names answers, asked the way every X client begins: open
// the connection, send the setup request and wait, with a time limit, for the server's first byte.
// A display that takes connections and never answers would otherwise hang the window's start.

#include <string>

namespace Engine
{

class X11DisplayProbe
{
public:
    // True when the server replied within timeoutMs (any reply, a refusal of our credentials
    // included), and for a DISPLAY value this probe does not understand; else false with a
    // one-line reason.
    static bool Answers(const std::string& display, int timeoutMs, std::string& problem);
};

} // namespace Engine
