#pragma once
// The three kinds of off-mesh link: a gap to jump, a ledge to drop from, and one placed by hand with
// a navigation area saying what it is (a wall to climb, say).

#include <cstdint>

namespace Engine
{

enum class NavLinkKind : uint8_t
{
    Manual = 0,
    DropDown = 1,
    JumpAcross = 2,
};

} // namespace Engine
