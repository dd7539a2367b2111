#include "game/Templates/CharacterBody.h"

#include "controller/Networking/NetworkCharacter.h"
#include "controller/Networking/NetworkPhysicsObject.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Utils/LayerManager.h"

void CharacterBody::Build(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::CharacterLayer);
    root.AddComponent<NetworkCharacter>();
    root.AddComponent<NetworkPhysicsObject>();
    root.AddComponent<CharacterHealth>();
    Engine::RigidBody& body = root.AddComponent<Engine::RigidBody>();
    body.SetMass(70.0f);
    body.SetFreezeRotation(true);
    Engine::CapsuleCollider& capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(Radius);
    capsule.SetHeight(Height);
    capsule.SetCentre({0.0f, Height / 2.0f, 0.0f});
}
