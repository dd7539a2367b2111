#pragma once
// A fresh engine runtime per test, with every class-wide state of the utility library (bus tables,
// scheduler, pool, singletons) reset before the runtime starts and after it has shut down.

#include "engine/runtime/Runtime.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <gtest/gtest.h>

namespace KitbaseTesting
{

struct DomainResetGuard
{
    DomainResetGuard() { Kitbase::KitbaseDomain::Reset(); }
    ~DomainResetGuard() { Kitbase::KitbaseDomain::Reset(); }
};

class KitbaseFixture : public ::testing::Test
{
protected:
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.RunFrame(1.0 / 60.0);
        }
    }

    // Declared first so it resets after the runtime's destroy hooks have run.
    DomainResetGuard m_Reset;
    Engine::Runtime runtime;
};

} // namespace KitbaseTesting
