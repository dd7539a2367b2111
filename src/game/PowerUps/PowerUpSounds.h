#pragma once
// The power-ups' own sounds (each kind's start and end, the shield's rise and fall), clip sets of
// content/audio/ played on the character's sound source so that they come from where the character is.

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Game::PowerUps
{

class PowerUpSounds
{
public:
    static constexpr const char* Start = "audio/PowerUpStartSounds";
    static constexpr const char* End = "audio/PowerUpEndSounds";
    static constexpr const char* ShieldUp = "audio/ShieldUpSounds";
    static constexpr const char* ShieldDown = "audio/ShieldDownSounds";
    static constexpr const char* BoosterStart = "audio/BoosterSounds";
    static constexpr const char* InvisibilityOn = "audio/InvisibilityOnSounds";
    static constexpr const char* InvisibilityOff = "audio/InvisibilityOffSounds";

    // Every set above, for the content check.
    static constexpr const char* All[] = {Start, End, ShieldUp, ShieldDown, BoosterStart, InvisibilityOn, InvisibilityOff};

    // Plays one clip of the clip set at clipSetPath on the character's sound source; nothing without
    // one or without the set.
    static void Play(const Framework::Character::FrameworkCharacter& character, const char* clipSetPath);
};

} // namespace Game::PowerUps
