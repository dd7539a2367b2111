/*
 * Registers the game's templates under their resource paths, each pairing a name with a function
 * that fills an empty root object. The power-up, effect and rank layout templates come first,
 * through their own Register calls. The player and bot share CharacterBody::Build and differ in
 * the character component before it and in what follows it.
 */
#include "game/Templates/GameTemplates.h"

#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/Core/NetworkManager.h"
#include "game/Modes/Lava/LavaMode.h"
#include "game/Modes/Lava/LavaObject.h"
#include "game/Templates/BotBrain.h"
#include "game/Templates/CharacterTuning.h"
#include "game/Templates/CharacterBody.h"
#include "game/Templates/PowerUpEffects.h"
#include "game/Templates/PowerUpSettings.h"
#include "game/PowerUps/PowerUpEffectTemplates.h"
#include "game/UI/UIRankLayout.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Chatting/ChatBubbleHolder.h"

#include <memory>
#include <vector>

void GameTemplates::Register(Engine::Resources& resources)
{
    Game::PowerUps::PowerUpEffectTemplates::Register(resources);
    PowerUpEffects::Register(resources);
    Game::UI::UIRankLayout::Register(resources);
    resources.Register(Lava, std::make_unique<Engine::Template>("Lava", &LavaObject::Build));
    // Loaded back so that the mode's builder can capture the pointer. The lava template has to be
    // registered before this line.
    const Engine::Template* lava = resources.Load<Engine::Template>(Lava);
    resources.Register(LavaMode, std::make_unique<Engine::Template>("LavaMode", [lava](Engine::SceneObject& root) {
                           root.AddComponent<Engine::AudioSource>();
                           // The leading "::" is needed because inside this class LavaMode is the
                           // path constant, not the component; PlayerCharacter below is the same
                           // case.
                           root.AddComponent<::LavaMode>(lava);
                       }));
    resources.Register(NetworkManager,
                       std::make_unique<Engine::Template>("NetworkManager", [](Engine::SceneObject& root) {
                           root.AddComponent<Framework::NetworkManager>();
                       }));
    resources.Register(PlayerCharacter,
                       std::make_unique<Engine::Template>("PlayerCharacter", [](Engine::SceneObject& root) {
                           // The character component goes on before the body, the order that
                           // CharacterBody::Build expects.
                           root.AddComponent<::PlayerCharacter>();
                           CharacterBody::Build(root, true);
                           auto& character = root.AddComponent<Framework::Character::FrameworkCharacter>();
                           PowerUpSettings::Find().Configure(character);
                           // The bubble's height comes from the same tuning that sized the
                           // capsule. With the root at the feet, a height of 1.8 puts it at 1.8
                           // plus AboveHead.
                           Framework::Chatting::ChatBubbleHolder::Attach(
                               root, CharacterTuning::Find(CharacterTuning::PlayerPath).CapsuleHeight +
                                         Framework::Chatting::ChatBubbleHolder::AboveHead);
                       }));
    resources.Register(BotCharacter, std::make_unique<Engine::Template>("BotCharacter", [](Engine::SceneObject& root) {
                           root.AddComponent<NpcCharacter>();
                           CharacterBody::Build(root, false);
                           BotBrain::Build(root);
                           // The result is dereferenced directly, so a FrameworkCharacter must be
                           // on the root by now; unlike the player's builder, this one doesn't add
                           // it itself.
                           PowerUpSettings::Find().Configure(*root.GetComponent<Framework::Character::FrameworkCharacter>());
                       }));
}
