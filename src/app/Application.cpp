#include "app/Application.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace App
{
namespace
{
constexpr int ExitBadInput = 2;
constexpr int DefaultHeadlessFrames = 600;

std::filesystem::path ProgramDir()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}
} // namespace

int Application::Fail(const std::string& problem) const
{
    std::fprintf(stderr, "molten-summit: %s\n", problem.c_str());
    return ExitBadInput;
}

std::filesystem::path Application::FindContentDir(const Options& options, const std::filesystem::path& programDir)
{
    if (options.ContentDir)
    {
        return *options.ContentDir;
    }
    if (const char* fromEnvironment = std::getenv("MS_CONTENT_DIR"); fromEnvironment && *fromEnvironment)
    {
        return fromEnvironment;
    }
    for (const std::filesystem::path& candidate : {programDir / "content", programDir.parent_path() / "content"})
    {
        if (std::filesystem::is_directory(candidate))
        {
            return candidate;
        }
    }
    return MS_SOURCE_CONTENT_DIR;
}

int Application::Run(const std::vector<std::string>& args)
{
    std::string problem;
    if (!OptionParser::Parse(args, m_Options, problem))
    {
        return Fail(problem);
    }
    if (m_Options.Help)
    {
        std::fputs(OptionParser::HelpText().c_str(), stdout);
        return 0;
    }

    std::optional<Engine::SystemLanguage> language;
    if (m_Options.Language)
    {
        language = Engine::ParseLanguage(*m_Options.Language);
        if (!language)
        {
            return Fail("--lang: unknown language '" + *m_Options.Language + "'");
        }
    }

    std::filesystem::path savePath = m_Options.SavePath ? std::filesystem::path(*m_Options.SavePath)
                                                        : Engine::KeyValueStore::DefaultPath();
    if (!Engine::KeyValueStore::CheckUsable(savePath, problem))
    {
        return Fail("--save: " + problem);
    }

    std::filesystem::path contentDir = FindContentDir(m_Options, ProgramDir());
    if (!std::filesystem::is_directory(contentDir))
    {
        return Fail("content folder '" + contentDir.string() + "' does not exist");
    }

    Engine::Runtime runtime;
    runtime.GetRandom().SetSeed(m_Options.Seed);
    Engine::Device& device = runtime.GetDevice();
    device.SetCommandLine(args);
    device.SetLanguageOverride(language);
    device.SetForcedOffline(m_Options.Offline);

    // Content is checked before the save is opened, so a bad content file writes nothing.
    if (!LoadContent(runtime, contentDir))
    {
        return ExitBadInput;
    }
    if (!runtime.Store().Open(savePath))
    {
        return Fail("--save: can't open a save at '" + savePath.string() + "'");
    }

    bool headless = m_Options.Headless;
    if (!headless)
    {
        Engine::Log::Info("The windowed game is not available in this build yet; running headless");
        headless = true;
    }
    if (headless)
    {
        // Nobody is there to look at a browser window.
        device.SetUrlOpener([](std::string_view url) {
            Engine::Log::Info("Would open " + std::string(url));
            return true;
        });
    }

    BuildMainScene(runtime);
    RunHeadless(runtime, m_Options.Frames.value_or(DefaultHeadlessFrames));
    runtime.SendApplicationQuit();
    return 0;
}

bool Application::LoadContent(Engine::Runtime& runtime, const std::filesystem::path& contentDir)
{
    std::vector<std::string> errors;
    if (runtime.GetResources().LoadDirectory(contentDir, errors))
    {
        return true;
    }
    for (const std::string& error : errors)
    {
        std::fprintf(stderr, "molten-summit: content: %s\n", error.c_str());
    }
    return false;
}

void Application::BuildMainScene(Engine::Runtime& runtime)
{
    Engine::SceneManager& scenes = runtime.Scenes();
    scenes.RegisterScene("Game", [](Engine::Scene&, std::string&) { return true; });
    scenes.LoadMainScene("Game");
}

void Application::RunHeadless(Engine::Runtime& runtime, int frames)
{
    // Headless frames advance a fixed time so that a seeded run is reproducible.
    for (int frame = 0; frame < frames && !runtime.QuitRequested(); ++frame)
    {
        int rate = runtime.GetClock().TargetFrameRate();
        runtime.RunFrame(1.0 / (rate > 0 ? rate : 60));
    }
}

} // namespace App
