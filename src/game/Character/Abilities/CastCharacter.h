#pragma once
// A spell cast at the character closest to the caster's aim: active while the casting animation
// plays, it casts once at the animation's cast moment and ends with the animation. The freeze and
// the lightning are the two kinds.

#include "controller/Character/Abilities/Ability.h"

class AudioClipSet;

namespace Framework::Character
{
class FrameworkCharacter;
}

class CastCharacter : public Ability
{
public:
    // The valid target nearest to the aim (shielded, invisible and knocked characters are not).
    bool TryGetClosestEnemy(Framework::Character::FrameworkCharacter*& character) const;
    virtual void Cast() = 0;

    // Played on the caster when the casting starts; optional.
    void SetCastClipSet(const AudioClipSet* clipSet) { m_CastClipSet = clipSet; }

    // Not while the caster lies knocked over or gets up: casting would cut the get-up short.
    bool CanStartAbility() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void OnAnimatorCastStart();
    void OnAnimatorCastComplete();
    void SetCastListeners(bool add);

    const AudioClipSet* m_CastClipSet = nullptr;
};
