#pragma once
// The fishing power-up's ability: turns the fisher toward the character closest to its aim, casts
// a rod from the left hand, then hooks the target limp and draws it through the air to a point in
// front of and above the fisher for what is left of the power-up. A dead bot hooked comes back.

#include "controller/Character/Abilities/Ability.h"
#include "engine/core/Ref.h"
#include "game/Character/Abilities/HeldProp.h"

#include <glm/vec3.hpp>

class AudioClipSet;
class FishingRod;

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Game::PowerUps
{
class Fishing;
class Shield;
} // namespace Game::PowerUps

namespace Engine
{
class AudioSource;
class Template;
enum class HumanBone;
} // namespace Engine

class FishCharacter : public Ability
{
public:
    // The rod shown in the hand, a template whose root carries a FishingRod; optional.
    void SetRodTemplate(const Engine::Template* rod) { m_RodTemplate = rod; }
    // Where the rod is held; the left-hand bone when none is set.
    void SetAnchor(Engine::SceneObject* anchor) { m_Rod.SetHand(anchor); }
    // Played on the fisher at the cast, the hook and the release; optional.
    void SetCastClipSet(const AudioClipSet* clipSet) { m_CastClipSet = clipSet; }
    void SetHookClipSet(const AudioClipSet* clipSet) { m_HookClipSet = clipSet; }
    void SetReleaseClipSet(const AudioClipSet* clipSet) { m_ReleaseClipSet = clipSet; }
    // Loops while the line draws a hooked character in.
    void SetReelClipSet(const AudioClipSet* clipSet) { m_ReelClipSet = clipSet; }

    bool IsPulling() const { return m_IsPulling; }
    Framework::Character::FrameworkCharacter* FishingCharacter() const { return m_FishingCharacter.Get(); }
    // The rod while the ability shows it; none otherwise.
    FishingRod* Rod() const;
    const glm::vec3& StartPosition() const { return m_StartPosition; }
    const glm::vec3& EndPosition() const { return m_EndPosition; }
    float TransitionDuration() const { return m_TransitionDuration; }

    // The valid target nearest to the aim; dead bots count, a dead player does not.
    bool TryGetClosestEnemy(Framework::Character::FrameworkCharacter*& character);
    void RotateToTarget();
    void Fish(Framework::Character::FrameworkCharacter* character);
    void OnAnimatorCastComplete();

    void Initialize(CharacterLocomotion& locomotion, int32_t index) override;
    // Not while the fisher lies knocked over or gets up: fishing would cut the get-up short.
    bool CanStartAbility() override;
    void UpdateAbility() override;
    void UpdateEachFrame() override;
    void OnCreated() override;
    void OnStart() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void SetCastListener(bool add);
    void CreateRod();
    // The looping reel sound's own source on the character.
    void CreateReelSource();
    void PlaceRod();
    void ReleaseTarget();
    void StartReel();
    void StopLater();
    static void HoldBody(const BaseCharacter& character);
    // The limp body floats while drawn and falls again once let go.
    static void SetGravityActive(const BaseCharacter& character, bool active);
    static Engine::SceneObject* BoneOf(const BaseCharacter& character, Engine::HumanBone bone);

    const Engine::Template* m_RodTemplate = nullptr;
    const AudioClipSet* m_CastClipSet = nullptr;
    const AudioClipSet* m_HookClipSet = nullptr;
    const AudioClipSet* m_ReleaseClipSet = nullptr;
    const AudioClipSet* m_ReelClipSet = nullptr;
    // Made at the first hook on a child of the character, then reused.
    Engine::Ref<Engine::AudioSource> m_ReelSource;
    bool m_IsPulling = false;
    // Started on a target and not yet hooked.
    bool m_AwaitingHook = false;
    Engine::Ref<Framework::Character::FrameworkCharacter> m_FishingCharacter;
    Game::PowerUps::Shield* m_FishingCharacterShield = nullptr;
    glm::vec3 m_StartPosition{0.0f};
    glm::vec3 m_EndPosition{0.0f};
    float m_ActiveTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    Game::PowerUps::Fishing* m_FishingPowerup = nullptr;
    // Made on the first cast, then shown and hidden.
    HeldProp m_Rod;
    // The line drawer on the rod's root.
    Engine::Ref<FishingRod> m_RodLine;
    // The frame a stop was asked in; it happens in a later frame. -1: none asked.
    int m_StopAfterFrame = -1;
};
