#pragma once
// A shove with both hands at the nearest character in front. Any character may push at any time; the
// hit lands at the animation's push point, and the booster power-up strengthens it.

#include "controller/Audio/AudioClipSet.h"
#include "controller/Character/Abilities/DetectObjectBase.h"
#include "game/Character/Abilities/CharacterHitSearch.h"
#include "game/Character/Abilities/PushSwing.h"

#include <memory>
#include <string>
#include <vector>
#include <cstdint>
#include <glm/vec3.hpp>

class BaseCharacter;

namespace Engine
{
class AudioSource;
} // namespace Engine

namespace Framework::Character
{
class FrameworkCharacter;
}

class PushCharacter : public DetectObjectBase
{
public:
    static constexpr float TransitionTime = 0.26f;
    static constexpr float DefaultForceValue = 40.0f;

    PushCharacter();

    // Whether character may be knocked over at all: alive, neither shielded nor invisible, and not
    // already down or getting up. Every hitting power-up asks this.
    static bool CanPushCharacter(const Framework::Character::FrameworkCharacter& character);

    bool CanPushPlayer() const { return m_CanPushPlayer; }
    void SetCanPushPlayer(bool canPush) { m_CanPushPlayer = canPush; }
    // The working force; the booster changes it, DefaultForce is the configured one.
    float Force() const { return m_WorkingForce; }
    void SetForce(float force) { m_WorkingForce = force; }
    float DefaultForce() const { return m_Force; }
    // Configuration, before the list is created: also resets the working force.
    void SetDefaultForce(float force) { m_Force = force; m_WorkingForce = force; }
    bool CheckAngle() const { return m_CheckAngle; }
    void SetCheckAngle(bool check) { m_CheckAngle = check; }
    void SetAudioSource(Engine::AudioSource* source);
    void SetPushClipSet(std::vector<std::string> clips) { m_PushClipSet = std::make_unique<AudioClipSet>(std::move(clips)); }
    float LastTimeUse() const { return m_LastTimeUse; }

    // The victim search without pushing: the nearest pushable character within reach, in front.
    bool CanPush(BaseCharacter*& character);
    // The pusher's own test of one character: the class-wide test, the player rule, the angle.
    bool CanPushCharacter(BaseCharacter* character) const;
    // Within 60 degrees of straight ahead (strictly), or always when the angle is not checked.
    bool IsPositionInFront(const glm::vec3& position) const;

    bool CanStartAbility() override;
    bool ShouldBlockAbilityStart(Ability* startingAbility) override;
    bool ShouldStopActiveAbility(Ability* activeAbility) override;
    void UpdateEachFrame() override;
    void OnCreated() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    bool TryGetClosestEnemy(BaseCharacter*& enemy);
    void Push(BaseCharacter& character);
    void OnAnimatorPushStart();
    void OnAnimatorPushComplete();
    void SetListeners(bool add);

    bool m_CanPushPlayer = true;
    float m_WorkingForce = DefaultForceValue;
    bool m_CheckAngle = true;
    float m_Force = DefaultForceValue;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    std::unique_ptr<AudioClipSet> m_PushClipSet;
    CharacterHitSearch m_HitSearch;
    float m_LastTimeUse = 0.0f;
    PushSwing m_Swing;
};
