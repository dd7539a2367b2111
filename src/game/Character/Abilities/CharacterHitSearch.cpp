/*
 * Finds character capsules with a sphere overlap, turns each collider into its character, and
 * sends the knock-over as a push event on the victim.
 */
#include "game/Character/Abilities/CharacterHitSearch.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Character/Identifiers/CapsuleColliderPositioner.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

int CharacterHitSearch::Overlap(const glm::vec3& centre, float radius, uint32_t layers)
{
    // The buffer's size is passed as the limit, so the returned count never runs past m_Colliders;
    // trigger colliders are left out.
    return Engine::Physics::OverlapSphere(centre, radius, m_Colliders.data(), MaxHits, layers,
                                          Engine::QueryTriggers::Ignore);
}

BaseCharacter* CharacterHitSearch::Take(int index)
{
    Engine::Collider* hit = m_Colliders[static_cast<size_t>(index)];
    m_Colliders[static_cast<size_t>(index)] = nullptr;
    // A collider without a CapsuleColliderPositioner belongs to no character and yields nullptr,
    // which the search loop skips.
    const auto* positioner = hit ? hit->Owner().GetComponent<CapsuleColliderPositioner>() : nullptr;
    return positioner ? positioner->Character() : nullptr;
}

void CharacterHitSearch::Hit(BaseCharacter& victim, BaseCharacter* from, float force,
                             const glm::vec3& direction)
{
    // Upward as well as along direction: whoever is hit leaves the ground, even from straight above.
    const glm::vec3 throwForce = force * 100.0f * (glm::vec3(0.0f, 1.0f, 0.0f) + direction);
    // With force 40 and direction (1, 0, 0) the throw is (4000, 4000, 0); a zero direction gives
    // (0, 4000, 0), straight up.
    Kitbase::EventHandler::Execute(victim.Owner(), CharacterEvents::OnCharacterPush, from, throwForce, true);
}
