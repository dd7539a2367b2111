#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipSynth.h"

namespace Engine
{

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name)
{
    if (auto found = m_Clips.find(name); found != m_Clips.end())
    {
        return found->second;
    }
    std::shared_ptr<const AudioClip> made = ClipSynth::Make(name);
    if (made)
    {
        m_Clips.emplace(std::string(name), made);
    }
    return made;
}

void ClipLibrary::Register(std::shared_ptr<const AudioClip> clip)
{
    if (clip)
    {
        std::string name = clip->Name();
        m_Clips[std::move(name)] = std::move(clip);
    }
}

bool ClipLibrary::Contains(std::string_view name) const
{
    return m_Clips.find(name) != m_Clips.end();
}

void ClipLibrary::RegisterAllSynthesized()
{
    for (std::string_view name : ClipSynth::Names())
    {
        if (std::shared_ptr<const AudioClip> clip = Get(name))
        {
            clip->Samples();
        }
    }
}

} // namespace Engine
