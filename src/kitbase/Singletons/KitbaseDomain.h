#pragma once
// Puts every class-wide state of the utility library back to how a fresh process starts it: the
// bus tables, the scheduler, the object pool and each singleton type used so far. For tests and
// tools that run several engine runtimes in one process; the game itself never calls it.

namespace Kitbase
{

class KitbaseDomain
{
public:
    using ResetHook = void (*)();

    static void Reset();
    // Adds a class-wide reset (each Singleton<T> adds its own on first use).
    static void AddResetHook(ResetHook hook);
};

} // namespace Kitbase
