#pragma once
// Questions about the process command line (Engine::Device::CommandLine()).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kitbase
{

class CommandLineUtils
{
public:
    // True when the command line holds both "-batchmode" and "-nographics".
    static bool IsHeadlessMode();
    // The argument after the first one equal to argName that has a follower; none otherwise.
    static bool TryGetArg(std::string_view argName, std::optional<std::string>& argValue);
    // (trimmed argument with every prefix removed, following argument) for each argument that,
    // trimmed, starts with prefix and has a follower, in command-line order.
    static std::vector<std::pair<std::string, std::string>> GetArgumentList(std::string_view prefix);
};

} // namespace Kitbase
