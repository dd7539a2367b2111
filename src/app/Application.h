#pragma once
// The game as a program: reads the command line, checks the save path and the content, builds the
// engine runtime and the main scene "Game", and runs frames until the run ends.

#include "app/Options.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace App
{

class WindowedRunner;

class Application
{
public:
    // Runs the game with args (without the program name) and returns the exit code.
    int Run(const std::vector<std::string>& args);

    // The content folder: --content, else $MS_CONTENT_DIR, else next to the program, else the source tree's.
    static std::filesystem::path FindContentDir(const Options& options, const std::filesystem::path& programDir);

private:
    int RunChecked(const std::vector<std::string>& args);
    int Fail(const std::string& problem) const;
    // The save, content and output paths, before anything is read or written.
    bool CheckPaths(const std::filesystem::path& savePath, const std::filesystem::path& contentDir,
                    std::string& problem) const;
    // The game window unless the run is headless; none when no window opens (the reason in problem).
    std::unique_ptr<WindowedRunner> OpenWindow(Engine::Runtime& runtime, std::string& problem) const;
    int Play(Engine::Runtime& runtime, const std::vector<std::string>& maps, WindowedRunner* window);
    bool LoadContent(Engine::Runtime& runtime, const std::filesystem::path& contentDir);
    // --check-map: prints the map file's problems; 0 when it has none, else 2.
    int CheckMap(const std::string& file) const;
    // The map sequence to play: the shipped one, or the map --map names.
    bool ChooseMaps(Engine::Runtime& runtime, std::vector<std::string>& maps, std::string& problem) const;
    bool AddMapFile(Engine::Runtime& runtime, const std::filesystem::path& file, std::vector<std::string>& maps,
                    std::string& problem) const;
    bool BuildMainScene(Engine::Runtime& runtime, const std::vector<std::string>& maps);
    void RunFrames(Engine::Runtime& runtime, int frames);
    int RunMatches(Engine::Runtime& runtime, int matches);

    Options m_Options;
};

} // namespace App
