/*
 * Finds or builds clips by name and caches what comes out, failures included. Get tries the cache,
 * then has MakeListed build the whole manifest, then tries the one name through Make, which passes
 * MIDI files on to MakeMidi. Clips are given a function that opens or decodes their sound rather
 * than the samples themselves, and Prepare triggers that work ahead of play. MakeListed leaves
 * names already cached alone, while Register replaces them.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/AudioFile.h"
#include "engine/audio/MidiRenderer.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundManifest.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace Engine
{

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name)
{
    // The hit may be null: a name that once had no sound keeps that answer until Register replaces
    // it.
    if (auto found = m_Clips.find(name); found != m_Clips.end())
    {
        return found->second;
    }
    // Every listed sound is made at the first request, so that a sound first heard in a match (on
    // the null device too, which never prepares) allocates nothing there.
    if (MakeListed())
    {
        if (auto found = m_Clips.find(name); found != m_Clips.end())
        {
            return found->second;
        }
    }
    // A name without a sound is remembered too, so asking again in a match allocates nothing.
    std::shared_ptr<const AudioClip> made = Make(name);
    m_Clips.emplace(std::string(name), made);
    return made;
}

void ClipLibrary::Register(std::shared_ptr<const AudioClip> clip)
{
    if (clip)
    {
        // Copied out first, because the next statement moves the clip away. Anyone still holding a
        // replaced clip keeps it alive through their own pointer.
        std::string name = clip->Name();
        m_Clips[std::move(name)] = std::move(clip);
    }
}

bool ClipLibrary::Contains(std::string_view name) const
{
    auto found = m_Clips.find(name);
    // A remembered failure has an entry with a null clip and counts as absent. Unlike Get, this
    // never builds anything.
    return found != m_Clips.end() && found->second;
}

const std::filesystem::path& ClipLibrary::SoundFont()
{
    if (!m_SoundFontLooked)
    {
        // Set before the search, so an empty result is remembered too and the search runs once.
        m_SoundFontLooked = true;
        m_SoundFont = MidiRenderer::FindSoundFont();
    }
    return m_SoundFont;
}

std::shared_ptr<const AudioClip> ClipLibrary::Make(std::string_view name)
{
    if (!m_Resources)
    {
        return nullptr;
    }
    const auto* manifest = m_Resources->Load<SoundManifest>(SoundManifest::ResourcePath);
    const SoundManifest::Entry* entry = manifest ? manifest->Find(name) : nullptr;
    const AudioFile* file = nullptr;
    AudioClipInfo info;
    bool loop = false;
    bool stream = false;
    // The manifest decides first, then a file of that name in the sound folder, then one in its
    // music folder. A listed sound whose file does not load gives no clip; it does not fall
    // through to the folders.
    if (entry)
    {
        file = m_Resources->Load<AudioFile>(entry->ResourcePathOfFile());
        info = {entry->Bus, entry->Priority, entry->Volume, entry->DucksMusic};
        // Loop matters only to MakeMidi, where it shapes the render. Whether a voice repeats a
        // clip is set by its own settings.
        loop = entry->Loop;
        stream = entry->Stream;
    }
    else if ((file = m_Resources->Load<AudioFile>(std::string(SoundManifest::Folder) + std::string(name))))
    {
        // Unlisted MIDI outside the music folder is streamed but not rendered as a loop, and keeps
        // the default bus, priority and volume.
        stream = file->GetKind() == AudioFile::Kind::Midi;
    }
    else if ((file = m_Resources->Load<AudioFile>(std::string(SoundManifest::Folder) + "music/" + std::string(name))))
    {
        // An unlisted theme in the music folder is looping music.
        info = {AudioBus::Music, 10, 1.0f, false};
        loop = stream = true;
    }
    if (!file)
    {
        return nullptr;
    }
    if (file->GetKind() == AudioFile::Kind::Midi)
    {
        return MakeMidi(std::string(name), *file, info, loop, stream);
    }
    const SoundFile::Info& sampled = file->Sampled();
    const std::filesystem::path path = file->File();
    // The length comes from the file's info, so the clip has it before any sample is decoded.
    const int frames = static_cast<int>(sampled.Frames);
    if (stream)
    {
        // The path is captured by value because the clip calls this long after Make has returned,
        // once for each stream opened. A null result makes Playback::Start end the sound at once.
        AudioClip::StreamOpener open = [path] {
            std::string problem;
            std::unique_ptr<AudioStream> opened = SoundFile::OpenStream(path, problem);
            if (!opened)
            {
                Log::Warning("Audio: " + path.string() + ": " + problem);
            }
            return opened;
        };
        return std::make_shared<const AudioClip>(std::string(name), sampled.Channels, sampled.SampleRate, frames,
                                                 std::move(open), info);
    }
    AudioClip::Maker decode = [path] {
        std::vector<int16_t> samples;
        std::string problem;
        // Checked at start-up; a file broken since then plays silence rather than noise.
        if (!SoundFile::Decode(path, samples, problem))
        {
            Log::Warning("Audio: " + path.string() + ": " + problem);
            samples.clear();
        }
        return samples;
    };
    return std::make_shared<const AudioClip>(std::string(name), sampled.Channels, sampled.SampleRate, frames,
                                             std::move(decode), info);
}

std::shared_ptr<const AudioClip> ClipLibrary::MakeMidi(std::string name, const AudioFile& file, AudioClipInfo info,
                                                       bool loop, bool stream)
{
    // Get remembers this null like any other, so m_MusicOff has to be set before the music is
    // first asked for.
    if (m_MusicOff)
    {
        return nullptr;
    }
    const std::filesystem::path midi = file.File();
    const double seconds = file.Midi().Seconds;
    const std::filesystem::path font = SoundFont();
    // Worked out from the tune's duration, so the clip has a length without rendering anything.
    const int frames = static_cast<int>(MidiRenderer::RenderedFrames(seconds, loop));
    // The render is looked up (and made, the first time) only when a device reads the music.
    auto rendered = [midi, seconds, loop, font]() -> std::filesystem::path {
        std::string problem;
        // Without a font the path stays empty and nothing is logged here, since Prepare gives that
        // warning once for all the music. Only a failed render is logged.
        std::filesystem::path wav = font.empty() ? std::filesystem::path()
                                                 : MidiRenderer::Cached(midi, seconds, loop, font, problem);
        if (wav.empty() && !font.empty())
        {
            Log::Warning("Audio: " + midi.string() + ": " + problem);
        }
        return wav;
    };
    if (stream)
    {
        AudioClip::StreamOpener open = [rendered] {
            std::string problem;
            const std::filesystem::path wav = rendered();
            return wav.empty() ? nullptr : SoundFile::OpenStream(wav, problem);
        };
        // Two channels and the renderer's own rate describe the rendered WAV, which may not exist
        // yet and so cannot be asked.
        return std::make_shared<const AudioClip>(std::move(name), 2, MidiRenderer::SampleRate, frames, std::move(open),
                                                 info);
    }
    AudioClip::Maker decode = [rendered] {
        std::vector<int16_t> samples;
        std::string problem;
        const std::filesystem::path wav = rendered();
        // An empty path short-circuits the decode; either failure leaves the clip with no samples,
        // which plays as silence.
        if (wav.empty() || !SoundFile::Decode(wav, samples, problem))
        {
            samples.clear();
        }
        return samples;
    };
    return std::make_shared<const AudioClip>(std::move(name), 2, MidiRenderer::SampleRate, frames, std::move(decode),
                                             info);
}

bool ClipLibrary::MakeListed()
{
    if (m_Listed || !m_Resources)
    {
        return false;
    }
    const auto* manifest = m_Resources->Load<SoundManifest>(SoundManifest::ResourcePath);
    if (!manifest)
    {
        return false;
    }
    // Set only once the manifest has loaded, so a failed load is tried again at the next miss.
    m_Listed = true;
    for (const SoundManifest::Entry& entry : manifest->Entries())
    {
        // Clips registered before the manifest was read keep their place over listed ones of the
        // same name.
        if (m_Clips.find(entry.Name) == m_Clips.end())
        {
            m_Clips.emplace(entry.Name, Make(entry.Name));
        }
    }
    return true;
}

void ClipLibrary::Prepare()
{
    if (m_Prepared)
    {
        return;
    }
    // Set before the manifest is looked for, so a call that finds none still counts and later
    // calls do nothing.
    m_Prepared = true;
    const auto* manifest = m_Resources ? m_Resources->Load<SoundManifest>(SoundManifest::ResourcePath) : nullptr;
    if (!manifest)
    {
        return;
    }
    // Looks through the listed files before this function requests any clip, because Make consults
    // m_MusicOff and its result is cached. The search stops at the first MIDI file; without one,
    // the soundfont is not looked for here.
    const bool anyMusic = std::any_of(manifest->Entries().begin(), manifest->Entries().end(), [this](const auto& entry) {
        const auto* file = m_Resources->Load<AudioFile>(entry.ResourcePathOfFile());
        return file && file->GetKind() == AudioFile::Kind::Midi;
    });
    if (anyMusic && SoundFont().empty())
    {
        Log::Warning("Audio: no General MIDI soundfont (install fluid-soundfont-gm, or set MS_SOUNDFONT); the music is off");
        m_MusicOff = true;
    }
    for (const SoundManifest::Entry& entry : manifest->Entries())
    {
        // The first pass may build all listed clips through MakeListed; later passes then find
        // theirs in the cache.
        std::shared_ptr<const AudioClip> clip = Get(entry.Name);
        // Null for a listed sound whose file did not load, and for MIDI while the music is off.
        if (!clip)
        {
            continue;
        }
        if (clip->IsStreamed())
        {
            // Opening a stream of a theme renders it into the cache when it is not there yet.
            clip->OpenStream();
        }
        else
        {
            // The result is dropped on purpose: the call makes the clip decode now instead of at
            // its first play.
            clip->Samples();
        }
    }
}

} // namespace Engine
