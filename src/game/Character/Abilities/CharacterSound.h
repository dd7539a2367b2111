#pragma once
// Plays a power-up's sound on a character's own sound source, so it comes from where the character
// stands.

class AudioClipSet;

namespace Engine
{
class SceneObject;
}

class CharacterSound
{
public:
    // Nothing without a clip set, a character or a source on it.
    static void Play(const Engine::SceneObject* character, const AudioClipSet* clipSet);
};
