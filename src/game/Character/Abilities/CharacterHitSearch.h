#pragma once
// The characters within a sphere and the knock-over blow sent to one of them: the search and the
// hit the push and the bat share. Keeps its own result buffer, so a search allocates nothing.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

class BaseCharacter;

namespace Engine
{
class Collider;
} // namespace Engine

class CharacterHitSearch
{
public:
    static constexpr int MaxHits = 5;

    // Calls visit(BaseCharacter&) for each character whose capsule overlaps the sphere on layers,
    // the searcher itself left out; at most MaxHits colliders are looked at.
    template <class Visit>
    void ForEachCharacter(const glm::vec3& centre, float radius, uint32_t layers,
                          const BaseCharacter* searcher, Visit&& visit)
    {
        const int count = Overlap(centre, radius, layers);
        for (int i = 0; i < count; ++i)
        {
            BaseCharacter* character = Take(i);
            if (character && character != searcher)
            {
                visit(*character);
            }
        }
    }

    // Knocks victim over, thrown up and along direction (unit or zero) with the ability's force.
    static void Hit(BaseCharacter& victim, BaseCharacter* from, float force, const glm::vec3& direction);

private:
    int Overlap(const glm::vec3& centre, float radius, uint32_t layers);
    // The character of the index-th collider found; the slot is cleared so no pointer outlives
    // the search.
    BaseCharacter* Take(int index);

    std::array<Engine::Collider*, MaxHits> m_Colliders{};
};
