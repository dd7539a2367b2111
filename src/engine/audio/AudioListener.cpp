/*
 * Keeps the listener on the audio system's list only between enable and disable, remembering which
 * system took it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace Engine
{

void AudioListener::OnEnable()
{
    m_System = &AudioSystem::Get();
    m_System->Register(*this);
}

void AudioListener::OnDisable()
{
    if (m_System)
    {
        m_System->Unregister(*this);
    }
    m_System = nullptr;
}

} // namespace Engine
