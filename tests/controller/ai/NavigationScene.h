#pragma once
// Small levels built in code for the navigation tests: static boxes with the navigation mesh built
// from them, and a bot-like character (the game's body and abilities, a navigation agent and the
// navigation movement ability) that the test sends somewhere.

#include "controller/AI/NavMeshAgentMovement.h"
#include "controller/abilities/AbilityScene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

#include <memory>
#include <string>
#include <vector>

namespace NavigationScene
{

struct Bot
{
    AbilityScene::Character Body;
    Engine::NavMeshAgent* Agent = nullptr;
    Controller::AI::NavMeshAgentMovement* Movement = nullptr;
};

// Builds the mesh of the given boxes (and links) into a surface; fails the test without a mesh.
inline Engine::NavMesh* BuildMesh(const std::vector<Engine::SceneObject*>& boxes,
                                  std::vector<Engine::NavLinkSource> links = {},
                                  Engine::NavMeshBuildSettings settings = {})
{
    Engine::NavMeshSource source;
    for (Engine::SceneObject* box : boxes)
    {
        source.AddColliders(*box, ~0u);
    }
    source.Links = std::move(links);
    std::string error;
    std::shared_ptr<Engine::NavMesh> mesh = Engine::NavMesh::Build(source, settings, error);
    EXPECT_TRUE(mesh) << error;
    if (!mesh)
    {
        return nullptr;
    }
    Engine::SceneObject& surface = Engine::SceneObject::Create("NavMesh");
    return surface.AddComponent<Engine::NavMeshSurface>(mesh).Mesh();
}

// A character with a bot's ability list, the navigation movement stopping as given.
inline Bot SpawnBot(const glm::vec3& position, AbilityStopType stop = AbilityStopType::Manual, float yaw = 0.0f)
{
    Engine::Template character("Bot", [stop](Engine::SceneObject& root) {
        AbilityScene::AddBody(root);
        root.AddComponent<Engine::NavMeshAgent>().SetStoppingDistance(0.5f);
        // A bot's list: the navigation movement first, then the game's movement abilities.
        CharacterAbilitiesSetup::Build(root, false);
        root.GetComponent<CharacterAbilities>()->GetAbility<Controller::AI::NavMeshAgentMovement>()->SetStopType(stop);
    });
    Engine::SceneObject& object = character.Instantiate(position, Engine::Math::Euler(0.0f, yaw, 0.0f));
    Bot bot;
    bot.Body.Object = &object;
    bot.Body.Locomotion = object.GetComponent<CharacterLocomotion>();
    bot.Body.Abilities = object.GetComponent<CharacterAbilities>();
    bot.Body.Handler = object.GetComponent<AbilityScene::ScriptedHandler>();
    bot.Body.Body = object.GetComponent<Engine::RigidBody>();
    bot.Body.Animator = object.GetComponent<Engine::Animator>();
    bot.Body.Monitor = object.GetComponent<AnimatorMonitor>();
    bot.Agent = bot.Body.Object->GetComponent<Engine::NavMeshAgent>();
    bot.Movement = bot.Body.Get<Controller::AI::NavMeshAgentMovement>();
    return bot;
}

} // namespace NavigationScene
