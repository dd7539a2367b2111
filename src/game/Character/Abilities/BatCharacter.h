#pragma once
// The bat power-up's swing: a bat in the right hand for one swing that knocks over every character
// within reach, behind the swinger too.

#include "controller/Audio/AudioClipSet.h"
#include "controller/Character/Abilities/Ability.h"
#include "engine/core/Ref.h"
#include "game/Character/Abilities/CharacterHitSearch.h"
#include "game/Character/Abilities/HeldProp.h"
#include "game/Character/Abilities/PushSwing.h"

#include <memory>
#include <string>
#include <vector>

class BaseCharacter;

namespace Engine
{
class AudioSource;
class SceneObject;
class Template;
class Transform;
} // namespace Engine

class BatCharacter : public Ability
{
public:
    static constexpr float DefaultForce = 40.0f;
    static constexpr float DefaultRadius = 5.0f;
    static constexpr const char* BatTemplatePath = "PowerUps/Bat";

    BatCharacter();

    float Force() const { return m_Force; }
    void SetForce(float force) { m_Force = force; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    void SetBatTemplate(const Engine::Template* batTemplate) { m_BatTemplate = batTemplate; }
    void SetAudioSource(Engine::AudioSource* source);
    void SetPushClipSet(std::vector<std::string> clips) { m_PushClipSet = std::make_unique<AudioClipSet>(std::move(clips)); }
    void SetAnchor(Engine::SceneObject* anchor) { m_Bat.SetHand(anchor); }
    // The bat in the hand while the swing lasts.
    Engine::SceneObject* BatObject() const { return m_Bat.Shown(); }

    bool ShouldBlockAbilityStart(Ability* startingAbility) override;
    bool ShouldStopActiveAbility(Ability* activeAbility) override;
    void UpdateAbility() override;
    void UpdateEachFrame() override;
    void OnCreated() override;
    void OnStart() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    // Knocks over every character in reach; how many were hit.
    int Swing();
    void OnAnimatorPushStart();
    void OnAnimatorPushComplete();
    void SetListeners(bool add);
    void PlaceBat();

    float m_Force = DefaultForce;
    float m_Radius = DefaultRadius;
    const Engine::Template* m_BatTemplate = nullptr;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    std::unique_ptr<AudioClipSet> m_PushClipSet;
    // One bat per character, made hidden at spawn and kept hidden between swings.
    HeldProp m_Bat;
    CharacterHitSearch m_HitSearch;
    PushSwing m_Swing;
};
