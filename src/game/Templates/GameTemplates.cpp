#include "game/Templates/GameTemplates.h"

#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/Core/FrameworkMode.h"
#include "framework/Core/NetworkManager.h"
#include "game/Templates/CharacterBody.h"

#include <memory>

void GameTemplates::Register(Engine::Resources& resources)
{
    resources.Register(LavaMode, std::make_unique<Engine::Template>("LavaMode", [](Engine::SceneObject& root) {
                           root.AddComponent<Framework::FrameworkMode>();
                       }));
    resources.Register(NetworkManager,
                       std::make_unique<Engine::Template>("NetworkManager", [](Engine::SceneObject& root) {
                           root.AddComponent<Framework::NetworkManager>();
                       }));
    resources.Register(PlayerCharacter,
                       std::make_unique<Engine::Template>("PlayerCharacter", [](Engine::SceneObject& root) {
                           root.AddComponent<::PlayerCharacter>();
                           CharacterBody::Build(root);
                       }));
    resources.Register(BotCharacter, std::make_unique<Engine::Template>("BotCharacter", [](Engine::SceneObject& root) {
                           root.AddComponent<NpcCharacter>();
                           CharacterBody::Build(root);
                       }));
}
