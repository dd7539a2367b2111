#pragma once
// The lightning power-up's spell: a bolt from the sky knocks over the character closest to the
// caster's aim, which gets up again by itself.

#include "game/Character/Abilities/CastCharacter.h"

namespace Engine
{
class Template;
}

class LightCharacter : public CastCharacter
{
public:
    // The strike's effect, made at the target with no rotation; it removes itself. Optional.
    void SetLightningTemplate(const Engine::Template* lightning) { m_LightningTemplate = lightning; }

    // Played on the struck character; optional.
    void SetStrikeClipSet(const AudioClipSet* clipSet) { m_StrikeClipSet = clipSet; }

    void Cast() override;

private:
    const Engine::Template* m_LightningTemplate = nullptr;
    const AudioClipSet* m_StrikeClipSet = nullptr;
};
