#pragma once
// The engine's seeded random source (PCG32): the same seed gives the same run.

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine
{

class Random
{
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return m_Seed; }

    uint32_t NextUInt();
    // A float in [0, 1], both ends included.
    float Value();
    // A float in [min, max], both ends included (min and max may be given in either order).
    float Range(float min, float max);
    // An integer in [min, max), the top excluded; min when max <= min.
    int Range(int min, int max);
    // An integer in [min, max], both ends included, for any two ints; min when max < min.
    int RangeInclusive(int min, int max);
    // A point inside the ball of radius 1.
    glm::vec3 InsideUnitSphere();
    // A point on the sphere of radius 1.
    glm::vec3 OnUnitSphere();

private:
    // A uniform draw in [0, span) for 1 <= span <= 2^32.
    uint64_t Below(uint64_t span);

    uint64_t m_State = 0;
    uint64_t m_Increment = 0;
    uint64_t m_Seed = 0;
};

} // namespace Engine
