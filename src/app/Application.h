#pragma once
// The game as a program: reads the command line, checks the save path and the content, builds the
// engine runtime and the main scene "Game", and runs frames until the run ends.

#include "app/Options.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace App
{

class Application
{
public:
    // Runs the game with args (without the program name) and returns the exit code.
    int Run(const std::vector<std::string>& args);

    // The content folder: --content, else $MS_CONTENT_DIR, else next to the program, else the source tree's.
    static std::filesystem::path FindContentDir(const Options& options, const std::filesystem::path& programDir);

private:
    int Fail(const std::string& problem) const;
    bool LoadContent(Engine::Runtime& runtime, const std::filesystem::path& contentDir);
    bool BuildMainScene(Engine::Runtime& runtime);
    void RunFrames(Engine::Runtime& runtime, int frames);
    int RunMatches(Engine::Runtime& runtime, int matches);

    Options m_Options;
};

} // namespace App
