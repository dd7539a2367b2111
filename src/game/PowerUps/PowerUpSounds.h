#pragma once
// The power-ups' own sounds (start, end, the shield's rise and fall), played on the character's
// sound source so that they come from where the character is.

#include "controller/Audio/AudioClipSet.h"

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Game::PowerUps
{

class PowerUpSounds
{
public:
    static const AudioClipSet Start;
    static const AudioClipSet End;
    static const AudioClipSet ShieldUp;
    static const AudioClipSet ShieldDown;

    // Plays one clip of clipSet on the character's sound source; nothing without one.
    static void Play(const Framework::Character::FrameworkCharacter& character, const AudioClipSet& clipSet);
};

} // namespace Game::PowerUps
