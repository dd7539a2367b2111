#pragma once
// Plays a character's footsteps and landing sounds: a step whenever a foot has been moving down for
// long enough and is not the foot that stepped last, heard as far as the gait carries; a landing
// whenever a fall ends.

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Ability;
class BaseCharacter;
class CharacterAbilities;
class CharacterLocomotion;
class CharacterSkin;

namespace Engine
{
class AudioSource;
}

class CharacterFootEffects : public Engine::Component
{
public:
    using ClipSet = std::vector<std::shared_ptr<const Engine::AudioClip>>;

    // Configuration, set by the character template before the component is created.
    int32_t MoveDirectionFrameCount() const { return m_MoveDirectionFrameCount; }
    void SetMoveDirectionFrameCount(int32_t count) { m_MoveDirectionFrameCount = count; }
    Engine::AudioSource* AudioSource() const;
    void SetAudioSource(Engine::AudioSource* source);
    // Clips by the audio library's names; an unknown name is left out.
    void SetStepClipSet(std::vector<std::string> clipNames) { m_StepClipNames = std::move(clipNames); }
    void SetLandClipSet(std::vector<std::string> clipNames) { m_LandClipNames = std::move(clipNames); }
    // Taking off, catching a ledge, and pulling up over it once the climb is done.
    void SetJumpClipSet(std::vector<std::string> clipNames) { m_JumpClipNames = std::move(clipNames); }
    void SetLedgeGrabClipSet(std::vector<std::string> clipNames) { m_LedgeGrabClipNames = std::move(clipNames); }
    void SetClimbClipSet(std::vector<std::string> clipNames) { m_ClimbClipNames = std::move(clipNames); }
    void SetWalkSpreadDistance(float distance) { m_WalkSpreadDistance = distance; }
    void SetRunSpreadDistance(float distance) { m_RunSpreadDistance = distance; }
    void SetCrouchSpreadDistance(float distance) { m_CrouchSpreadDistance = distance; }

    // The number of feet found on the current skin (0 or 2).
    size_t FootCount() const { return m_FeetFound ? m_Feet.size() : 0; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

    // Plays one clip of the set, carried as far as the current gait does.
    virtual void FootStep(const ClipSet& clipSet);

private:
    void SetListeners(bool add);
    void OnCharacterSkinChanged(CharacterSkin* skin);
    void OnCharacterAbilityActive(Ability* ability, bool active);
    void FindFeet();
    bool CanStep() const;
    float FootHeight(size_t foot) const;
    float SpreadDistance() const;
    ClipSet LoadClips(const std::vector<std::string>& names) const;

    int32_t m_MoveDirectionFrameCount = 7;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    std::vector<std::string> m_StepClipNames;
    std::vector<std::string> m_LandClipNames;
    std::vector<std::string> m_JumpClipNames;
    std::vector<std::string> m_LedgeGrabClipNames;
    std::vector<std::string> m_ClimbClipNames;
    ClipSet m_StepClipSet;
    ClipSet m_LandClipSet;
    ClipSet m_JumpClipSet;
    ClipSet m_LedgeGrabClipSet;
    ClipSet m_ClimbClipSet;
    float m_WalkSpreadDistance = 20.0f;
    float m_RunSpreadDistance = 30.0f;
    float m_CrouchSpreadDistance = 10.0f;
    Engine::Ref<CharacterLocomotion> m_CharacterLocomotion;
    Engine::Ref<CharacterAbilities> m_CharacterAbilities;
    Engine::Ref<BaseCharacter> m_Character;
    std::array<Engine::Ref<Engine::SceneObject>, 2> m_Feet;
    bool m_FeetFound = false;
    Engine::Ref<Engine::SceneObject> m_LastFootDown;
    std::vector<float> m_LastVerticalOffset;
    std::vector<int32_t> m_DownCount;
};
