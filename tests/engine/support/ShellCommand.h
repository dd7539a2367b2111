#pragma once
// Running programs from tests: a shell command with its output and exit code, and this very test
// binary again under xvfb-run for tests that need a display.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace Tests
{

struct CommandResult
{
    // -1 when the command could not start or did not exit normally.
    int ExitCode = -1;
    std::string Output;
};

// Runs command through the shell and collects its standard output (add 2>&1 for its errors too).
inline CommandResult RunShellCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
    {
        return result;
    }
    std::array<char, 512> chunk{};
    while (size_t read = fread(chunk.data(), 1, chunk.size(), pipe))
    {
        result.Output.append(chunk.data(), read);
    }
    int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Prefix for a child that draws with the system's GL driver: Mesa's software renderer leaks a
// little at exit from a library it has already unloaded, which leak checking in sanitized builds
// can neither name nor suppress (and full stack unwinding there deadlocks inside the driver).
constexpr const char* SystemGlChild = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1";

inline bool XvfbRunAvailable()
{
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// Runs the test named by filter of this binary on a virtual 1280x720 display with Mesa's software
// renderer; environment is a list of NAME=value words for the child.
inline CommandResult RerunUnderXvfb(const std::string& environment, const std::string& filter)
{
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return RunShellCommand(environment + " " + SystemGlChild + " xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                           "' --gtest_filter=" + filter + " 2>&1");
}

// Whether a rerun child skipped its test rather than passing or failing it.
inline bool ChildSkipped(const CommandResult& result)
{
    return result.Output.find("[  SKIPPED ]") != std::string::npos &&
           result.Output.find("[  PASSED  ] 1") == std::string::npos;
}

} // namespace Tests
