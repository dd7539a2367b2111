#pragma once
// The two volumes the settings offer, handed to the sound engine's buses: music for the music bus,
// effects for the effects and interface buses. The one place the settings reach the sound.

namespace Framework::Settings
{

class AudioVolumeSettings
{
public:
    // Volumes 0 to 1.
    void Apply(float music, float effects);

    float Music() const { return m_Music; }
    float Effects() const { return m_Effects; }

private:
    // Sets the sound engine's buses from the kept volumes.
    void PushToEngine() const;

    float m_Music = 1.0f;
    float m_Effects = 1.0f;
};

} // namespace Framework::Settings
