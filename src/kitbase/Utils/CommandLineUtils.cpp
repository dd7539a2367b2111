/*
 * Answers questions about the device's command line by scanning it on each call, with nothing
 * cached here. Flag tests and name lookups compare whole arguments exactly, while the prefix
 * listing trims each argument first.
 */
#include "kitbase/Utils/CommandLineUtils.h"

#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Utils/StringUtils.h"

#include <algorithm>

namespace Kitbase
{

namespace
{

const std::vector<std::string>& Arguments()
{
    return Engine::Runtime::Current().GetDevice().CommandLine();
}

std::string RemoveAll(std::string_view text, std::string_view part)
{
    std::string result;
    // An empty part is found at start without moving it forward, so the loop below would never
    // end.
    if (part.empty())
    {
        return std::string(text);
    }
    size_t start = 0;
    // Matches are taken left to right and the joined result is not searched again: removing "ab"
    // from "aabb" leaves "ab".
    for (size_t found = text.find(part); found != std::string_view::npos; found = text.find(part, start))
    {
        result.append(text.substr(start, found - start));
        start = found + part.size();
    }
    result.append(text.substr(start));
    return result;
}

} // namespace

bool CommandLineUtils::IsHeadlessMode()
{
    const auto& args = Arguments();
    return std::find(args.begin(), args.end(), "-batchmode") != args.end() &&
           std::find(args.begin(), args.end(), "-nographics") != args.end();
}

bool CommandLineUtils::TryGetArg(std::string_view argName, std::optional<std::string>& argValue)
{
    const auto& args = Arguments();
    for (size_t i = 0; i + 1 < args.size(); ++i)
    {
        if (args[i] == argName)
        {
            argValue = args[i + 1];
            return true;
        }
    }
    argValue.reset();
    return false;
}

std::vector<std::pair<std::string, std::string>> CommandLineUtils::GetArgumentList(std::string_view prefix)
{
    std::vector<std::pair<std::string, std::string>> result;
    const auto& args = Arguments();
    for (size_t i = 0; i + 1 < args.size(); ++i)
    {
        std::string_view trimmed = StringUtils::Trim(args[i]);
        if (trimmed.starts_with(prefix))
        {
            // The follower is kept untrimmed and is still examined as a name in its turn: with
            // prefix "-", the arguments -a -b 1 give (a, -b) and (b, 1).
            result.emplace_back(RemoveAll(trimmed, prefix), args[i + 1]);
        }
    }
    return result;
}

} // namespace Kitbase
