/*
 * Moves a marker to the point where an unlimited downward ray hits, leaving its rotation alone;
 * when nothing is hit, the marker stays put.
 */
#include "controller/Objects/SpawnPoint.h"

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

#include <limits>

void SpawnPoint::StickToGround()
{
    Engine::RaycastHit hit;
    Engine::Transform& transform = GetTransform();
    if (Engine::Physics::Raycast(transform.Position(), Engine::Math::Down, std::numeric_limits<float>::infinity(),
                                 hit))
    {
        transform.SetPosition(hit.Point);
    }
}
