#pragma once
// The game's sounds by name ("Footstep1", "Land", "Win", "MusicMenu", "MusicMap1", ...): clips
// registered by code, and the files of content/audio/ that the sound list (SoundManifest) names, or
// that carry the name themselves (audio/<Name>, audio/music/<Name>). Every listed clip is made at the
// first request of any (an unlisted one at its own) and knows its length at once; its samples are
// decoded, or its music synthesised, only when a device reads it (never, on the null device).

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

class AudioFile;
class Resources;

class ClipLibrary
{
public:
    // Where named files are looked up (nullptr: registered clips only).
    void SetResources(const Resources* resources) { m_Resources = resources; }

    // A registered clip, else the clip of that name's file, else nullptr (and nullptr for music while
    // the music is off).
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Under the clip's own name; replaces a clip of that name.
    void Register(std::shared_ptr<const AudioClip> clip);
    bool Contains(std::string_view name) const;

    // Readies every listed sound for a device that will play it: effects decoded, music rendered
    // into the cache when not there yet (a loading screen's job rather than the first footstep's).
    // Without a soundfont the music is off, said in one log line; effects still play.
    void Prepare();
    bool MusicOff() const { return m_MusicOff; }

private:
    std::shared_ptr<const AudioClip> Make(std::string_view name);
    // Makes the clip of every listed sound not made yet, once the list is loaded; whether it did now.
    bool MakeListed();
    std::shared_ptr<const AudioClip> MakeMidi(std::string name, const AudioFile& file, AudioClipInfo info, bool loop,
                                              bool stream);
    const std::filesystem::path& SoundFont();

    const Resources* m_Resources = nullptr;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_Clips;
    bool m_Prepared = false;
    bool m_Listed = false;
    bool m_MusicOff = false;
    bool m_SoundFontLooked = false;
    std::filesystem::path m_SoundFont;
};

} // namespace Engine
