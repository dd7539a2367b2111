/*
 * All values derive from NextUInt, which advances a 64-bit state and scrambles its previous value
 * into 32 bits. Each draw moves that shared state, so repeating a run takes the same calls in the
 * same order. Some methods redraw until a value fits and so use a varying number of steps.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Engine
{

void Random::SetSeed(uint64_t seed)
{
    m_Seed = seed;
    m_State = 0;
    // The low bit is forced on because the generator reaches its full period only with an odd
    // increment; seed 5 gives 11.
    m_Increment = (seed << 1u) | 1u;
    NextUInt();
    m_State += seed ^ 0xda3e39cb94b95bdbULL;
    NextUInt();
}

uint32_t Random::NextUInt()
{
    uint64_t old = m_State;
    m_State = old * 6364136223846793005ULL + m_Increment;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rotation is 0, where shifting by 32 would be
    // undefined.
    return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
}

float Random::Value()
{
    // 24 bits of mantissa over [0, 2^24] so that 1 is reachable.
    uint32_t bits = NextUInt() % ((1u << 24) + 1u);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

// For span 10 the limit is 4294967290, so the top six draws are repeated. The callers rule out a
// span of 0, which would divide by zero.
uint64_t Random::Below(uint64_t span)
{
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw = 0;
    do
    {
        draw = NextUInt();
    } while (draw >= limit);
    return draw % span;
}

int Random::Range(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    return static_cast<int>(static_cast<int64_t>(min) +
                            static_cast<int64_t>(Below(static_cast<uint64_t>(int64_t{max} - int64_t{min}))));
}

int Random::RangeInclusive(int min, int max)
{
    if (max < min)
    {
        return min;
    }
    // The span is worked out in 64 bits: the whole int range has 2^32 values.
    return static_cast<int>(static_cast<int64_t>(min) +
                            static_cast<int64_t>(Below(static_cast<uint64_t>(int64_t{max} - int64_t{min}) + 1)));
}

glm::vec3 Random::InsideUnitSphere()
{
    while (true)
    {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
        {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere()
{
    while (true)
    {
        glm::vec3 p = InsideUnitSphere();
        float lengthSquared = glm::dot(p, p);
        // Points too near the centre are redrawn, since their length may be zero or mostly
        // rounding error.
        if (lengthSquared > 1e-6f)
        {
            return p / std::sqrt(lengthSquared);
        }
    }
}

} // namespace Engine
