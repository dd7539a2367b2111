#pragma once
// The game's sounds by name ("Footstep1", "Land", "Win", "MusicMenu", "MusicMap1", ...): clips
// registered by code, and the synthesized ones, whose samples are made the first time a device
// reads them (never, on the null device, which only needs their lengths).

#include "engine/audio/AudioClip.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

class ClipLibrary
{
public:
    // A registered clip, else the synthesized clip of that name, else nullptr.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Under the clip's own name; replaces a clip of that name.
    void Register(std::shared_ptr<const AudioClip> clip);
    bool Contains(std::string_view name) const;
    // Makes every synthesized clip and its samples now (a loading screen's job rather than the first
    // footstep's).
    void RegisterAllSynthesized();

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_Clips;
};

} // namespace Engine
