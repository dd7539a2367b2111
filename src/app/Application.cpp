#include "app/Application.h"

#include "app/ContentTypes.h"
#include "app/HeadlessRunner.h"
#include "app/MainScene.h"
#include "app/TestMap.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "game/Templates/GameTemplates.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace App
{
namespace
{
constexpr int ExitBadInput = 2;
constexpr int ExitFailed = 1;

std::filesystem::path ProgramDir()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// Whether a report could be written at path, without writing it.
bool CheckReportPath(const std::filesystem::path& path, std::string& problem)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
    {
        problem = "'" + path.string() + "' is a directory";
        return false;
    }
    std::filesystem::path parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (!std::filesystem::is_directory(parent, error))
    {
        problem = "folder '" + parent.string() + "' does not exist";
        return false;
    }
    return true;
}

nlohmann::json ReportJson(const std::vector<MatchReport>& reports, uint64_t seed)
{
    nlohmann::json matches = nlohmann::json::array();
    for (const MatchReport& report : reports)
    {
        matches.push_back({{"match", report.Number},
                           {"map", report.Map},
                           {"outcome", report.Outcome},
                           {"time", report.Time},
                           {"characters", report.Characters},
                           {"coins", report.Coins},
                           {"seed", seed}});
    }
    return matches;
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
    if (m_Options.ReportPath && !CheckReportPath(*m_Options.ReportPath, problem))
    {
        return Fail("--report: " + problem);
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

    if (!BuildMainScene(runtime))
    {
        return ExitFailed;
    }
    int result = 0;
    if (m_Options.Frames)
    {
        RunFrames(runtime, *m_Options.Frames);
    }
    else
    {
        result = RunMatches(runtime, m_Options.Matches.value_or(1));
    }
    runtime.SendApplicationQuit();
    return result;
}

bool Application::LoadContent(Engine::Runtime& runtime, const std::filesystem::path& contentDir)
{
    Engine::Resources& resources = runtime.GetResources();
    ContentTypes::Register(resources);
    GameTemplates::Register(resources);
    TestMap::Register(runtime);
    std::vector<std::string> errors;
    if (resources.LoadDirectory(contentDir, errors))
    {
        errors = ContentTypes::Check(resources);
    }
    for (const std::string& error : errors)
    {
        std::fprintf(stderr, "molten-summit: content: %s\n", error.c_str());
    }
    return errors.empty();
}

bool Application::BuildMainScene(Engine::Runtime& runtime)
{
    MainScene::Register(runtime, {TestMap::DataPath});
    return runtime.Scenes().LoadMainScene(MainScene::Name);
}

void Application::RunFrames(Engine::Runtime& runtime, int frames)
{
    // Headless frames advance a fixed time so that a seeded run is reproducible.
    for (int frame = 0; frame < frames && !runtime.QuitRequested(); ++frame)
    {
        int rate = runtime.GetClock().TargetFrameRate();
        runtime.RunFrame(1.0 / (rate > 0 ? rate : 60));
    }
}

int Application::RunMatches(Engine::Runtime& runtime, int matches)
{
    HeadlessRunner runner(runtime, m_Options.MatchSeconds);
    std::vector<MatchReport> reports;
    for (int number = 1; number <= matches && !runtime.QuitRequested(); ++number)
    {
        std::optional<MatchReport> report = runner.PlayMatch(number);
        if (!report)
        {
            return ExitFailed;
        }
        std::printf("%s\n", report->Line().c_str());
        std::fflush(stdout);
        reports.push_back(*report);
    }
    if (m_Options.ReportPath)
    {
        std::ofstream file(*m_Options.ReportPath);
        file << ReportJson(reports, m_Options.Seed).dump(2) << "\n";
        if (!file)
        {
            Engine::Log::Error("Couldn't write the report to " + *m_Options.ReportPath);
            return ExitFailed;
        }
    }
    return 0;
}

} // namespace App
