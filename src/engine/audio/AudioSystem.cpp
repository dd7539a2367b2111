#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/audio/backend/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine
{

AudioSystem& AudioSystem::Create(Backend backend)
{
    Runtime& runtime = Runtime::Current();
    if (AudioSystem* existing = runtime.GetSystem<AudioSystem>())
    {
        return *existing;
    }
    std::unique_ptr<AudioBackend> output;
    if (backend == Backend::OpenAL)
    {
        std::string error;
        output = OpenALAudioBackend::Open(error);
        if (!output)
        {
            Log::Warning("Audio: " + error + "; the game runs without sound");
        }
    }
    if (!output)
    {
        output = std::make_unique<NullAudioBackend>();
    }
    return runtime.AddSystem<AudioSystem>(runtime, std::move(output));
}

AudioSystem& AudioSystem::Get()
{
    if (AudioSystem* existing = Runtime::Current().GetSystem<AudioSystem>())
    {
        return *existing;
    }
    return Create(Backend::Null);
}

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : m_Runtime(runtime), m_Backend(std::move(backend)), m_Recorder(dynamic_cast<NullAudioBackend*>(m_Backend.get()))
{
}

AudioSystem::~AudioSystem() = default;

int AudioSystem::Register(AudioSource& source)
{
    m_Sources.push_back(&source);
    return m_Backend->CreateVoice();
}

void AudioSystem::Unregister(AudioSource& source, int voice)
{
    std::erase(m_Sources, &source);
    if (voice >= 0)
    {
        m_Backend->DestroyVoice(voice);
    }
}

void AudioSystem::Register(AudioListener& listener)
{
    m_Listeners.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener)
{
    std::erase(m_Listeners, &listener);
}

void AudioSystem::OnRender()
{
    for (AudioListener* listener : m_Listeners)
    {
        if (listener->IsActiveAndEnabled())
        {
            const Transform& pose = listener->GetTransform();
            m_Backend->SetListener(pose.Position(), pose.Rotation());
            break;
        }
    }
    for (AudioSource* source : m_Sources)
    {
        source->SyncVoice();
    }
    m_Backend->Advance(m_Runtime.GetClock().UnscaledDeltaTime());
}

} // namespace Engine
