/*
 * Turns a command line into one run of the game and an exit code. The work goes in a fixed order:
 * parse the options, check the paths, load content, choose the maps, open a window if wanted, open
 * the save, play. Most steps report failure as false or null with a reason in a problem string,
 * which the caller passes to Fail. The parsed options stay in m_Options and steer the later steps,
 * so parsing has to come first. Play ends in one of three loops: the window's own, a fixed number
 * of headless frames, or headless matches whose reports can be written as JSON.
 */
#include "app/Application.h"

#include "app/AutopilotHook.h"
#include "app/PowerUpScriptHook.h"
#include "app/ChatLogPrinter.h"
#include "app/ContentTypes.h"
#include "app/HeadlessRunner.h"
#include "app/MainScene.h"
#include "app/OutputPaths.h"
#include "app/PlayerActionHook.h"
#include "app/TestMap.h"
#include "app/WindowedRunner.h"
#include "framework/Skins/SkinIconPainter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "framework/Maps/MapSequence.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/Maps/MapSceneBuilder.h"
#include "game/Templates/GameTemplates.h"
#include "monetization/MonetizationSettings.h"
#include "monetization/Platforms/MonetizationPlatforms.h"
#include "monetization/keys.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

namespace App
{
namespace
{
// The run was refused because of what it was given: options, paths, content or a map.
constexpr int ExitBadInput = 2;
// The run was accepted but then broke: an exception, a scene that did not load, a match without a
// report or a report that could not be written.
constexpr int ExitFailed = 1;

// The stand-in ad services keep their files beside the save, named after it ("save.ad-revenue.jsonl").
std::filesystem::path BesideSave(const std::filesystem::path& save, const char* suffix)
{
    // Only the last extension goes: "saves/slot.json" with ".attribution.json" gives
    // "saves/slot.attribution.json". A save without a folder part gives a path relative to the
    // working directory.
    return save.parent_path() / (save.stem().string() + suffix);
}
// CheckPaths and RunChecked both build their paths from these two suffixes, so the files kept from
// being overwritten are the ones the ad services get.
constexpr const char* AttributionSuffix = ".attribution.json";
constexpr const char* RevenueSuffix = ".ad-revenue.jsonl";

// Follows the link Linux keeps to the running executable. Where it can't be read, the error code
// keeps the call from throwing and the working directory stands in.
std::filesystem::path ProgramDir()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

nlohmann::json DeathsJson(const MatchReport& report)
{
    // An explicit array, since a default json value is null: a match without deaths gives [] and
    // not null.
    nlohmann::json deaths = nlohmann::json::array();
    for (const MatchReport::Death& death : report.Deaths)
    {
        deaths.push_back({{"character", death.Who}, {"actor", death.Actor}, {"time", death.Time}});
    }
    return deaths;
}

nlohmann::json RosterJson(const MatchReport& report)
{
    // A time that never came is written as null, so each roster entry has the same keys. Both
    // branches are wrapped in json to give the conditional one type.
    auto seconds = [](std::optional<float> time) { return time ? nlohmann::json(*time) : nlohmann::json(nullptr); };
    nlohmann::json roster = nlohmann::json::array();
    for (const MatchReport::Character& character : report.Roster)
    {
        nlohmann::json powerUps = nlohmann::json::array();
        for (const auto& powerUp : character.PowerUps)
        {
            powerUps.push_back({{"kind", powerUp.What}, {"at", powerUp.At}});
        }
        nlohmann::json knockedOver = nlohmann::json::array();
        for (const auto& knock : character.KnockedOver)
        {
            knockedOver.push_back({{"by", knock.What}, {"at", knock.At}});
        }
        // The two lists are moved because they are built anew for each character.
        roster.push_back({{"who", character.Who},
                          {"name", character.Name},
                          {"bot", character.Bot},
                          {"language", character.Language},
                          {"finished_at", seconds(character.FinishedAt)},
                          {"died_at", seconds(character.DiedAt)},
                          {"max_height", character.MaxHeight},
                          {"powerups", std::move(powerUps)},
                          {"knocked_over", std::move(knockedOver)}});
    }
    return roster;
}

// The result has one entry per match, in the order played. The seed belongs to the whole run and
// is repeated in each entry. The json type sorts its keys by name, so the order written here is
// not the order in the file.
nlohmann::json ReportJson(const std::vector<MatchReport>& reports, uint64_t seed)
{
    nlohmann::json matches = nlohmann::json::array();
    for (const MatchReport& report : reports)
    {
        matches.push_back({{"match", report.Number},
                           {"deaths", DeathsJson(report)},
                           {"roster", RosterJson(report)},
                           {"finished", report.Finished()},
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

// Returns the exit code as well, so that a caller can print and leave in one statement.
int Application::Fail(const std::string& problem) const
{
    // One line, whatever the problem quotes.
    std::fprintf(stderr, "molten-summit: %s\n", Engine::Log::Excerpt(problem, 400).c_str());
    return ExitBadInput;
}

std::filesystem::path Application::FindContentDir(const Options& options, const std::filesystem::path& programDir)
{
    // Taken as given, even when the folder does not exist; CheckPaths reports that later, and no
    // other place is tried in its stead.
    if (options.ContentDir)
    {
        return *options.ContentDir;
    }
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv("MS_CONTENT_DIR"); fromEnvironment && *fromEnvironment)
    {
        return fromEnvironment;
    }
    // With the program in /opt/game/bin this tries /opt/game/bin/content, then /opt/game/content.
    for (const std::filesystem::path& candidate : {programDir / "content", programDir.parent_path() / "content"})
    {
        if (std::filesystem::is_directory(candidate))
        {
            return candidate;
        }
    }
    // Fixed when the program is built, and not checked here.
    return MS_SOURCE_CONTENT_DIR;
}

int Application::Run(const std::vector<std::string>& args)
{
    // Nothing escapes to main: whatever goes wrong ends the run with one line.
    try
    {
        return RunChecked(args);
    }
    catch (const std::exception& error)
    {
        // By now the runtime and the window, both locals of RunChecked, have been destroyed by the
        // unwinding.
        std::fprintf(stderr, "molten-summit: %s\n", Engine::Log::Excerpt(error.what(), 160).c_str());
    }
    return ExitFailed;
}

// Each early return leaves before the steps below it, so the order decides what a bad command line
// can touch. A new check on input belongs above the opening of the save.
int Application::RunChecked(const std::vector<std::string>& args)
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
    // Checking a map needs neither runtime, content folder nor save, so it leaves before those are
    // looked at.
    if (m_Options.CheckMapPath)
    {
        return CheckMap(*m_Options.CheckMapPath);
    }
    std::optional<Engine::SystemLanguage> language;
    // The assignment inside the condition is intended: the language is parsed only when the option
    // was given, and stays empty otherwise.
    if (m_Options.Language && !(language = Engine::ParseLanguage(*m_Options.Language)))
    {
        return Fail("--lang: unknown language '" + Engine::Log::Excerpt(*m_Options.Language) + "'");
    }
    const std::filesystem::path savePath = m_Options.SavePath ? std::filesystem::path(*m_Options.SavePath)
                                                              : Engine::KeyValueStore::DefaultPath();
    const std::filesystem::path contentDir = FindContentDir(m_Options, ProgramDir());
    if (!CheckPaths(savePath, contentDir, problem))
    {
        return Fail(problem);
    }

    // Declared before the window, so it is destroyed after it; the window is opened on this
    // runtime and must not outlive it.
    Engine::Runtime runtime;
    // Seeded before content is loaded and scenes are built, so random numbers drawn from then on
    // follow from the seed.
    runtime.GetRandom().SetSeed(m_Options.Seed);
    Engine::Device& device = runtime.GetDevice();
    device.SetCommandLine(args);
    device.SetLanguageOverride(language);
    device.SetForcedOffline(m_Options.Offline);

    // Content, the chosen map and the window come before the save is opened, so bad input writes
    // nothing.
    if (!LoadContent(runtime, contentDir))
    {
        // LoadContent has already printed its own lines, so Fail is not used here.
        return ExitBadInput;
    }
    std::vector<std::string> maps;
    if (!ChooseMaps(runtime, maps, problem))
    {
        return Fail(problem);
    }
    // A recorded run mixes in software from the start, so the window opens no device of its own.
    if (m_Options.RecordAudioPath && !Engine::AudioSystem::Create(Engine::AudioSystem::Backend::Null)
                                          .StartRecording(*m_Options.RecordAudioPath, problem))
    {
        return Fail("--record-audio: " + problem);
    }
    // Kept apart from problem because a missing window need not end the run. No window and an
    // empty text means none was wanted; no window with a text means opening one failed.
    std::string windowProblem;
    std::unique_ptr<WindowedRunner> window = OpenWindow(runtime, windowProblem);
    // Drawing the icons needs a window but no match. It ends the run here, before the save is
    // opened.
    if (m_Options.SkinIconsDir)
    {
        if (!window)
        {
            return Fail("--skin-icons: no game window could be opened (" + windowProblem + ")");
        }
        if (!Framework::Skins::SkinIconPainter::WritePngs(*m_Options.SkinIconsDir,
                                                          Framework::Skins::SkinIconPainter::IconSize, problem))
        {
            return Fail("--skin-icons: " + problem);
        }
        return 0;
    }
    // A screenshot can't be taken headless, so here a missing window is an error and not a reason
    // to fall back.
    if (!window && m_Options.Window.ScreenshotPath)
    {
        return Fail("--screenshot: no game window could be opened (" + windowProblem + ")");
    }
    // Without a screenshot to take, the game can still run, so a window that failed to open costs
    // only a warning.
    if (!window && !windowProblem.empty())
    {
        Engine::Log::Warning("No game window (" + windowProblem + "); running headless");
    }
    // The path passed CheckPaths earlier, but opening can still fail.
    if (!runtime.Store().Open(savePath, problem))
    {
        return Fail("--save: " + problem);
    }
    // A shown advertisement waits for the player's close only when a player is there to close it:
    // not headless, and not in a run that takes a screenshot by itself.
    const bool attended = window && !m_Options.Window.ScreenshotPath;
    // Set before Play builds the main scene, so the ad services have their files and their
    // attended state before the game starts.
    Monetization::MonetizationPlatforms::SetStandIns({BesideSave(savePath, AttributionSuffix),
                                                     BesideSave(savePath, RevenueSuffix), m_Options.AdLoadFailures,
                                                     attended, window != nullptr});
    // Play only borrows the window; it stays owned here until the run is over.
    return Play(runtime, maps, window.get());
}

// Stops at the first problem found and leaves its text in problem. The save is looked at first,
// then the content folder, then the files the run will write.
bool Application::CheckPaths(const std::filesystem::path& savePath, const std::filesystem::path& contentDir,
                             std::string& problem) const
{
    if (!Engine::KeyValueStore::CheckUsable(savePath, problem))
    {
        problem = "--save: " + problem;
        return false;
    }
    // A file the player named is replaced only when it is one of our saves; the default place
    // is ours, whatever lies there.
    if (m_Options.SavePath && !OutputPaths::SameFile(savePath, Engine::KeyValueStore::DefaultPath()) &&
        !Engine::KeyValueStore::CheckRecognisable(savePath, problem))
    {
        problem = "--save: " + problem;
        return false;
    }
    // With an error code these calls don't throw; a folder that can't be examined is reported as
    // one that does not exist.
    std::error_code error;
    if (!std::filesystem::exists(contentDir, error))
    {
        problem = "content folder '" + Engine::Log::Excerpt(contentDir.string(), 80) + "' does not exist";
        return false;
    }
    if (!std::filesystem::is_directory(contentDir, error))
    {
        problem = "content folder '" + Engine::Log::Excerpt(contentDir.string(), 80) + "' is not a folder";
        return false;
    }
    // Everything to be kept is registered before the first Check, so each output path is tested
    // with the full list in place.
    OutputPaths outputs;
    outputs.KeepSave(savePath);
    outputs.Keep("the attribution record", BesideSave(savePath, AttributionSuffix));
    outputs.Keep("the ad revenue records", BesideSave(savePath, RevenueSuffix));
    outputs.KeepFolder("the content folder", contentDir);
    // The map option may also be a shipped map's name, so it is kept only when it exists as a
    // path.
    if (m_Options.Map && std::filesystem::exists(*m_Options.Map, error))
    {
        outputs.Keep("the map file", *m_Options.Map);
    }
    const std::optional<std::string>& screenshot = m_Options.Window.ScreenshotPath;
    // An output that was not asked for passes. The first one refused stops the chain, so problem
    // holds the text for that one.
    return (!m_Options.ReportPath || outputs.Check("--report", *m_Options.ReportPath, problem)) &&
           (!screenshot || outputs.Check("--screenshot", *screenshot, problem)) &&
           (!m_Options.RecordAudioPath || outputs.Check("--record-audio", *m_Options.RecordAudioPath, problem));
}

// Leaves problem untouched when no window is wanted, which is how RunChecked tells a headless run
// from a failed window.
std::unique_ptr<WindowedRunner> Application::OpenWindow(Engine::Runtime& runtime, std::string& problem) const
{
    // --frames and --matches are headless tools; everything else gets a window when one opens.
    if (m_Options.Headless || m_Options.Frames || m_Options.Matches)
    {
        return nullptr;
    }
    // A copy, since the method is const and the input switch depends on an option outside the
    // window's own settings.
    WindowedSettings settings = m_Options.Window;
    settings.DesktopInput = !m_Options.IdlePlayer;
    return WindowedRunner::Open(runtime, settings, problem);
}

// The hooks are made before the main scene so that they are in place when it spawns its first
// character, and they live until this method returns, past the quit message.
int Application::Play(Engine::Runtime& runtime, const std::vector<std::string>& maps, WindowedRunner* window)
{
    if (!window)
    {
        // Nobody is there to look at a browser window.
        runtime.GetDevice().SetUrlOpener([](std::string_view url) {
            // Nothing is opened, but returning true tells the caller that the request was handled.
            Engine::Log::Info("Would open " + std::string(url));
            return true;
        });
    }
    // Headless matches play themselves unless the player is kept idle; the window only on request.
    std::unique_ptr<PowerUpScriptHook> powerUps;
    if (!m_Options.PowerUps.empty())
    {
        powerUps = std::make_unique<PowerUpScriptHook>(m_Options.PowerUps);
    }
    std::unique_ptr<AutopilotHook> autopilot;
    // An explicit request for the autopilot wins over an idle player. With neither option, only a
    // headless run gets one.
    if (m_Options.Autopilot || (!window && !m_Options.IdlePlayer))
    {
        // Only with a window can a person take the controls back, so headless the autopilot keeps
        // them.
        autopilot = std::make_unique<AutopilotHook>(runtime, window != nullptr);
    }
    std::unique_ptr<PlayerActionHook> knockOver;
    if (m_Options.KnockOverAt)
    {
        knockOver = std::make_unique<PlayerActionHook>(PlayerActionHook::Action::KnockOver, *m_Options.KnockOverAt);
    }
    std::unique_ptr<PlayerActionHook> jump;
    if (m_Options.JumpAt)
    {
        jump = std::make_unique<PlayerActionHook>(PlayerActionHook::Action::Jump, *m_Options.JumpAt);
    }
    if (!BuildMainScene(runtime, maps))
    {
        // Leaves before any frame is run, and without the quit message below.
        return ExitFailed;
    }
    if (m_Options.ChatLog && !window)
    {
        ChatLogPrinter::Attach(runtime);
    }
    int result = 0;
    if (window)
    {
        result = window->Run();
    }
    else if (m_Options.Frames)
    {
        RunFrames(runtime, *m_Options.Frames);
    }
    else
    {
        // One match unless a number was given.
        result = RunMatches(runtime, m_Options.Matches.value_or(1));
    }
    // Sent after a failed match too, since its code is only held in result until the game has been
    // told to quit.
    runtime.SendApplicationQuit();
    return result;
}

// Collects errors from all steps and prints them together at the end, so false means the reason is
// already on stderr.
bool Application::LoadContent(Engine::Runtime& runtime, const std::filesystem::path& contentDir)
{
    Engine::Resources& resources = runtime.GetResources();
    ContentTypes::Register(resources);
    GameTemplates::Register(resources);
    TestMap::Register(runtime);
    std::vector<std::string> errors;
    // The check looks at the loaded set as a whole, so it runs only when loading succeeded;
    // otherwise the loading errors are kept as they are.
    if (resources.LoadDirectory(contentDir, errors))
    {
        errors = ContentTypes::Check(resources);
    }
    MapSceneBuilder::RegisterScenes(runtime);
    // The advertising keys are read apart from the other content: a broken file must never be
    // quoted, since what the parser would quote may be a key.
    Monetization::MonetizationSettings settings;
    const std::string keysName = Monetization::MonetizationSettings::RelativePath;
    // Read only when the other content is in order.
    if (errors.empty() &&
        Monetization::MonetizationSettings::ReadFile(contentDir / keysName, keysName, settings, errors))
    {
        // The keys are handed over only after the file was read successfully.
        Monetization::keys::Configure(std::move(settings));
    }
    // One line per broken file: its first problem, and how many more it has.
    for (size_t first = 0; first < errors.size();)
    {
        const std::string file = errors[first].substr(0, errors[first].find(": "));
        size_t next = first + 1;
        while (next < errors.size() && errors[next].substr(0, errors[next].find(": ")) == file)
        {
            ++next;
        }
        const std::string more = next - first > 1 ? " (and " + std::to_string(next - first - 1) + " more)" : "";
        std::fprintf(stderr, "molten-summit: content: %s%s\n", Engine::Log::Excerpt(errors[first], 300).c_str(),
                     more.c_str());
        // Jumps past the whole group, and since next is at least first + 1 the loop always moves
        // on.
        first = next;
    }
    return errors.empty();
}

// Prints to stdout, since the findings are the result of this run. Problems are printed before the
// map is tested, so a refused map still shows why.
int Application::CheckMap(const std::string& file) const
{
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::unique_ptr<LavaMapFile> map = MapChecker::ReadChecked(file, problems, &warnings);
    for (const std::string& problem : problems)
    {
        std::printf("%s\n", Engine::Log::Excerpt(problem, 300).c_str());
    }
    if (!map)
    {
        return ExitBadInput;
    }
    // Warnings do not fail the map; a map with thousands of them gets the first few.
    constexpr size_t ShownWarnings = 10;
    for (size_t i = 0; i < warnings.size() && i < ShownWarnings; ++i)
    {
        std::printf("%s: warning: %s\n", file.c_str(), warnings[i].c_str());
    }
    // With 13 warnings ten are printed and this line says "and 3 more"; with exactly ten it is
    // left out.
    if (warnings.size() > ShownWarnings)
    {
        std::printf("%s: warning: and %zu more\n", file.c_str(),
                    warnings.size() - ShownWarnings);
    }
    std::printf("%s: ok\n", file.c_str());
    return 0;
}

// Looks for the wanted map among the shipped ones first and treats it as a file only when none
// fits, so a shipped name wins over a file of the same name.
bool Application::ChooseMaps(Engine::Runtime& runtime, std::vector<std::string>& maps, std::string& problem) const
{
    Engine::Resources& resources = runtime.GetResources();
    if (!m_Options.Map)
    {
        maps = resources.Load<Framework::Maps::MapSequence>(Framework::Maps::MapSequence::ResourcePath)->Maps();
        return true;
    }
    const std::string& wanted = *m_Options.Map;
    for (const LavaMapData* map : resources.LoadAll<LavaMapData>(""))
    {
        // Either the name or the resource path will do, but the path is what goes into the list,
        // as it does for a map file.
        if (map->Name() == wanted || map->Path() == wanted)
        {
            maps = {map->Path()};
            return true;
        }
    }
    // A name ending in .json goes on even when no such file exists, so that the reader's own
    // message explains it. Other names must exist as a path.
    if (!wanted.ends_with(".json") && !std::filesystem::exists(wanted))
    {
        problem = "--map: no map named '" + wanted + "' (give a shipped map's name or a map file)";
        return false;
    }
    return AddMapFile(runtime, wanted, maps, problem);
}

bool Application::AddMapFile(Engine::Runtime& runtime, const std::filesystem::path& file,
                             std::vector<std::string>& maps, std::string& problem) const
{
    std::vector<std::string> problems;
    std::unique_ptr<LavaMapFile> map = MapChecker::ReadChecked(file, problems);
    if (!map)
    {
        // Relies on ReadChecked giving at least one problem whenever it returns no map. Three
        // problems show the first and "(and 2 more)".
        problem = "--map: " + problems.front() +
                  (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
        return false;
    }
    // A map file gets a scene of its own, apart from any shipped map of the same name.
    std::string path = "MapFiles/" + file.stem().string();
    // "levels/ridge.json" becomes "MapFiles/ridge". The name is set while the map is still owned
    // here, before it is registered under the same path.
    map->SetSceneName(path);
    // Taken before the move, which leaves map empty. Moving a unique_ptr passes on the pointer and
    // not the object, so the reference still names the registered map.
    const LavaMapFile& registered = *map;
    runtime.GetResources().Register(path, std::move(map));
    MapSceneBuilder::RegisterScene(runtime, registered);
    maps = {path};
    return true;
}

bool Application::BuildMainScene(Engine::Runtime& runtime, const std::vector<std::string>& maps)
{
    // A map chosen on the command line is played instead of the sequence: the save's place in
    // the sequence stays where it was.
    MainScene::Register(runtime, maps, !m_Options.Map);
    return runtime.Scenes().LoadMainScene(MainScene::Name);
}

void Application::RunFrames(Engine::Runtime& runtime, int frames)
{
    // Headless frames advance a fixed time so that a seeded run is reproducible.
    for (int frame = 0; frame < frames && !runtime.QuitRequested(); ++frame)
    {
        // Asked anew each frame, so a rate the game changes takes effect on the next one. A rate
        // of 30 gives steps of 1/30 second; zero or less counts as 60.
        int rate = runtime.GetClock().TargetFrameRate();
        runtime.RunFrame(1.0 / (rate > 0 ? rate : 60));
    }
}

// One runner plays all matches in turn, numbered from 1. A quit request stops before the next
// match, and the report then holds those already played.
int Application::RunMatches(Engine::Runtime& runtime, int matches)
{
    HeadlessRunner runner(runtime, m_Options.MatchSeconds);
    std::vector<MatchReport> reports;
    for (int number = 1; number <= matches && !runtime.QuitRequested(); ++number)
    {
        std::optional<MatchReport> report = runner.PlayMatch(number);
        if (!report)
        {
            // Ends the run without writing the report file, though the lines of earlier matches
            // are already printed.
            return ExitFailed;
        }
        std::printf("%s\n", report->Line().c_str());
        // Output to a pipe or file is buffered in blocks; flushing shows each match as soon as it
        // ends.
        std::fflush(stdout);
        reports.push_back(*report);
    }
    if (m_Options.ReportPath)
    {
        std::ofstream file(*m_Options.ReportPath);
        file << ReportJson(reports, m_Options.Seed).dump(2) << "\n";
        // Catches a file that could not be opened as well, since writing to such a stream leaves
        // it in the failed state.
        if (!file)
        {
            Engine::Log::Error("Couldn't write the report to " + *m_Options.ReportPath);
            return ExitFailed;
        }
    }
    return 0;
}

} // namespace App
