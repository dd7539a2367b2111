#pragma once
// Finds the health a collider belongs to: a character's body parts lead to the character's health.

#include "controller/Traits/Health.h"
#include "kitbase/Physics/ColliderExtensions.h"

class ColliderExtensions
{
public:
    static bool TryGetColliderHealth(const Engine::Collider& collider, Health*& health)
    {
        return Kitbase::ColliderExtensions::TryGetColliderComponent<Health>(collider, health);
    }
};
