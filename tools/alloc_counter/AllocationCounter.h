#pragma once
// Counts heap allocations made through the global operator new, for tests and benchmarks that check
// the per-frame path allocates nothing. Linking this library replaces the global operator new.

#include <cstdint>

namespace AllocationCounter
{

// Allocations made by this process so far.
uint64_t Count();

// Counts the allocations made while it lives.
class Scope
{
public:
    Scope() : m_Start(Count()) {}
    uint64_t Allocations() const { return Count() - m_Start; }

private:
    uint64_t m_Start;
};

} // namespace AllocationCounter
