#pragma once
// The freezing power-up's spell: freezes the character closest to the caster's aim for a few
// seconds.

#include "game/Character/Abilities/CastCharacter.h"

class FreezeCharacter : public CastCharacter
{
public:
    float FreezeTime() const { return m_FreezeTime; }
    void SetFreezeTime(float seconds) { m_FreezeTime = seconds; }

    void Cast() override;

private:
    float m_FreezeTime = 3.0f;
};
