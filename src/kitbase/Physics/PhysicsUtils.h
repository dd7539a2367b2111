#pragma once
// Physics constants shared by character code.

namespace Kitbase
{

class PhysicsUtils
{
public:
    // The contact margin character grounding adds to its ground probe, in metres.
    static constexpr float SkinWidth = 0.08f;
};

} // namespace Kitbase
