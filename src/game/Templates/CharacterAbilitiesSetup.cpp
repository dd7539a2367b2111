#include "game/Templates/CharacterAbilitiesSetup.h"

#include "controller/AI/NavMeshAgentMovement.h"
#include "controller/Audio/AudioClipSet.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/Hang.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Character/CharacterFootEffects.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/Character/Abilities/Interact.h"
#include "game/Character/Abilities/BatCharacter.h"
#include "game/Character/Abilities/FishCharacter.h"
#include "game/Character/Abilities/FreezableCharacter.h"
#include "game/Character/Abilities/FreezeCharacter.h"
#include "game/Character/Abilities/LightCharacter.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "game/Templates/AbilitySettings.h"
#include "game/Templates/BotBrainSettings.h"
#include "game/Templates/PowerUpEffects.h"

// Bots press no buttons: their behaviours start and stop these abilities by code, so the button
// types only matter for the player and are given to both alike.
void CharacterAbilitiesSetup::Build(Engine::SceneObject& root, bool isPlayer)
{
    AddMovementAbilities(root, isPlayer);
    if (isPlayer)
    {
        auto& interact =
            root.GetComponent<CharacterAbilities>()->AddAbility<Framework::Character::Abilities::Interact>();
        interact.SetStartType(AbilityStartType::ButtonDown);
        interact.SetStopType(AbilityStopType::Automatic);
        interact.SetInputNames({"Interact"});
    }
    AddFootEffects(root);
}

// Above the jump and the fall: a push or a swing ends them, and getting up is not held back by a
// fall that the lying body started. The sounds play on the character's own source.
void CharacterAbilitiesSetup::AddPushAbilities(CharacterAbilities& abilities)
{
    const AbilitySettings& settings = AbilitySettings::Find();

    PushableCharacter& pushable = abilities.AddAbility<PushableCharacter>();
    pushable.SetStartType(AbilityStartType::Automatic);
    pushable.SetStopType(AbilityStopType::Manual);
    pushable.SetAbilityIndexParameter(GetUpIndex);
    pushable.SetAllowPositionalInput(false);
    pushable.SetAllowRotationalInput(false);
    pushable.SetRagdollStopDelay(settings.KnockedOverTime);

    PushCharacter& push = abilities.AddAbility<PushCharacter>();
    push.SetStartType(AbilityStartType::ButtonDown);
    push.SetStopType(AbilityStopType::Manual);
    push.SetInputNames({"Push"});
    push.SetAbilityIndexParameter(PushIndex);
    push.SetDefaultForce(settings.PushForce);
    push.SetCastDistance(settings.PushReach);
    // Chest high and centred on the pusher, so that its reach is the same whichever way it faces.
    push.SetCastOffset({0.0f, settings.PushHeight, 0.0f});
    push.SetPushClipSet(settings.PushClips);

    BatCharacter& bat = abilities.AddAbility<BatCharacter>();
    bat.SetStartType(AbilityStartType::Manual);
    bat.SetStopType(AbilityStopType::Manual);
    bat.SetAbilityIndexParameter(SwingIndex);
    bat.SetForce(settings.BatForce);
    bat.SetRadius(settings.BatRadius);
    bat.SetBatTemplate(Engine::Runtime::Current().GetResources().Load<Engine::Template>(BatCharacter::BatTemplatePath));
    bat.SetPushClipSet(settings.BatClips);
}

void CharacterAbilitiesSetup::AddNavigationMovement(CharacterAbilities& abilities)
{
    const BotBrainSettings& settings = BotBrainSettings::Find();
    auto& movement = abilities.AddAbility<Controller::AI::NavMeshAgentMovement>();
    // Manual stop: the ability stays on between destinations and gives zero input without a path.
    movement.SetStartType(AbilityStartType::Manual);
    movement.SetStopType(AbilityStopType::Manual);
    movement.SetRotationOverride(Controller::AI::RotationOverrideMode::NavMesh);
    movement.SetRotationSpeed(settings.RotationSpeed);
    // The maps' hand-placed wall links: the bot runs at the wall and jumps, and the hang climbs it.
    movement.SetManualOffMeshLinkName(settings.ManualOffMeshLinkName);
}

void CharacterAbilitiesSetup::AddMovementAbilities(Engine::SceneObject& root, bool isPlayer)
{
    const AbilitySettings& settings = AbilitySettings::Find();
    CharacterAbilities& abilities = root.AddComponent<CharacterAbilities>();
    if (!isPlayer)
    {
        AddNavigationMovement(abilities);
    }
    const CharacterLocomotion* locomotion = root.GetComponent<CharacterLocomotion>();

    // Above every other exclusive ability: a death or a knock-over ends a hang, a jump or a cast.
    // Only the player's ragdoll turns the camera.
    Ragdoll& ragdoll = abilities.AddAbility<Ragdoll>();
    ragdoll.SetSetCameraType(isPlayer);

    Hang& hang = abilities.AddAbility<Hang>();
    hang.SetStartType(AbilityStartType::Automatic);
    hang.SetAbilityIndexParameter(ClimbIndex);
    hang.SetAllowPositionalInput(false);
    hang.SetAllowRotationalInput(false);
    hang.SetLayerMask(settings.HangLayerMask);
    hang.SetMoveSpeed(settings.HangMoveSpeed);
    hang.SetWallAngleMax(isPlayer ? settings.HangWallAngleMax : settings.BotHangWallAngleMax);
    Engine::CapsuleCollider* capsule = locomotion ? locomotion->CharacterCollider() : nullptr;
    hang.SetCharacterCollider(capsule ? capsule : root.GetComponent<Engine::CapsuleCollider>());

    AddPushAbilities(abilities);
    AddSpellAbilities(abilities);

    Jump& jump = abilities.AddAbility<Jump>();
    jump.SetStartType(AbilityStartType::ButtonDown);
    jump.SetStopType(AbilityStopType::Automatic);
    jump.SetInputNames({"Jump"});
    jump.SetAbilityIndexParameter(JumpIndex);
    jump.SetJumpForce(settings.JumpForce);

    Fall& fall = abilities.AddAbility<Fall>();
    fall.SetStartType(AbilityStartType::Automatic);
    fall.SetStopType(AbilityStopType::Automatic);
    fall.SetAbilityIndexParameter(FallIndex);
    fall.SetMinFallHeight(settings.MinFallHeight);

    HeightChange& crouch = abilities.AddAbility<HeightChange>();
    crouch.SetStartType(AbilityStartType::ButtonDownContinuous);
    crouch.SetStopType(AbilityStopType::ButtonUp);
    crouch.SetInputNames({"Crouch"});
    crouch.SetAbilityIndexParameter(CrouchIndex);
    crouch.SetCapsuleColliderHeightAdjustment(settings.CrouchHeightAdjustment);
    crouch.SetSpeedChangeMultiplier(settings.CrouchSpeedMultiplier);

    SpeedChange& sprint = abilities.AddAbility<SpeedChange>();
    sprint.SetStartType(AbilityStartType::ButtonDownContinuous);
    sprint.SetStopType(AbilityStopType::ButtonUp);
    sprint.SetInputNames({"Sprint"});
    sprint.SetSpeedChangeMultiplier(settings.SprintSpeedMultiplier);
}

// Above jumping and falling: a freeze stops a jump in mid-air, and nobody jumps or falls out of a
// cast (the body still drops, only the animation waits). Below the hang, whose climb finishes first.
// Being frozen comes first, so a frozen character casts nothing.
void CharacterAbilitiesSetup::AddSpellAbilities(CharacterAbilities& abilities)
{
    const Engine::Resources& resources = Engine::Runtime::Current().GetResources();
    auto sounds = [&resources](const char* path) { return resources.Load<AudioClipSet>(path); };

    FreezableCharacter& freezable = abilities.AddAbility<FreezableCharacter>();
    freezable.SetStopType(AbilityStopType::Automatic);
    // Frozen stiff: no running and no turning until the ice goes.
    freezable.SetAllowPositionalInput(false);
    freezable.SetAllowRotationalInput(false);
    freezable.SetFreezeTexture(PowerUpEffects::MakeFreezeTexture());
    freezable.SetIceTemplate(resources.Load<Engine::Template>(PowerUpEffects::FrozenIce));
    freezable.SetFreezeClipSet(sounds("audio/FreezeSounds"));
    freezable.SetUnfreezeClipSet(sounds("audio/ThawSounds"));

    FreezeCharacter& freeze = abilities.AddAbility<FreezeCharacter>();
    freeze.SetAbilityIndexParameter(CastFreezeIndex);
    freeze.SetCastClipSet(sounds("audio/FreezeCastSounds"));

    LightCharacter& lightning = abilities.AddAbility<LightCharacter>();
    lightning.SetAbilityIndexParameter(CastLightningIndex);
    lightning.SetLightningTemplate(resources.Load<Engine::Template>(PowerUpEffects::Lightning));
    lightning.SetCastClipSet(sounds("audio/LightningCastSounds"));
    lightning.SetStrikeClipSet(sounds("audio/ThunderSounds"));

    FishCharacter& fish = abilities.AddAbility<FishCharacter>();
    fish.SetAbilityIndexParameter(FishIndex);
    fish.SetRodTemplate(resources.Load<Engine::Template>(PowerUpEffects::FishingRod));
    fish.SetCastClipSet(sounds("audio/RodCastSounds"));
    fish.SetHookClipSet(sounds("audio/RodHookSounds"));
    fish.SetReleaseClipSet(sounds("audio/RodReleaseSounds"));
}

void CharacterAbilitiesSetup::AddFootEffects(Engine::SceneObject& root)
{
    const AbilitySettings& settings = AbilitySettings::Find();
    Engine::AudioSource& source = root.AddComponent<Engine::AudioSource>();
    source.SetSpatial(true);
    source.SetRollOff(Engine::AudioRollOff::Linear);
    CharacterFootEffects& feet = root.AddComponent<CharacterFootEffects>();
    feet.SetAudioSource(&source);
    feet.SetStepClipSet(settings.StepClips);
    feet.SetLandClipSet(settings.LandClips);
    feet.SetJumpClipSet(settings.JumpClips);
    feet.SetLedgeGrabClipSet(settings.LedgeGrabClips);
    feet.SetClimbClipSet(settings.ClimbClips);
    feet.SetWalkSpreadDistance(settings.WalkSpreadDistance);
    feet.SetRunSpreadDistance(settings.RunSpreadDistance);
    feet.SetCrouchSpreadDistance(settings.CrouchSpreadDistance);
}
