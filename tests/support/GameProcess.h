#pragma once
// The game binary run as a player would start it, with its output (errors included) and exit code.

#include "engine/support/ShellCommand.h"

#include <string>

namespace Tests
{

inline CommandResult RunGame(const std::string& arguments)
{
    return RunShellCommand(std::string("'") + MS_GAME_BINARY + "' " + arguments + " 2>&1");
}

} // namespace Tests
