/*
 * Replaces the global operator new and delete so that allocations can be counted. The forms of new
 * here pass through one of two helpers, which raise a shared counter and take memory from the C
 * library; the forms of delete give it back with free. The counter never goes down, so callers
 * compare two readings. Direct calls to malloc are not counted.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Address sanitizer builds keep its own allocator; the count then stays at zero.
#if !defined(__SANITIZE_ADDRESS__)
#define MS_COUNT_ALLOCATIONS 1
#endif

namespace
{
// Initialized at compile time, so allocations by static constructors in other files count
// correctly. Relaxed order is enough for a plain tally.
[[maybe_unused]] std::atomic<uint64_t> g_Allocations{0};

[[maybe_unused]] void* Allocate(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a zero size with null, but new must return a real pointer, so one byte is
    // asked for.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

[[maybe_unused]] void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at 32 become 71
    // / 32 * 32 = 64.
    std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
    {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

uint64_t AllocationCounter::Count()
{
    return g_Allocations.load(std::memory_order_relaxed);
}

#if MS_COUNT_ALLOCATIONS

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept
{
    // free takes memory from both malloc and aligned_alloc, and ignores null.
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

#endif
