#include "engine/resources/JsonReader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace Engine
{
namespace
{

// "line L, column C: <problem>" for a parse error at nlohmann's byte count (characters read,
// the offending one included).
std::string DescribeParseError(const std::string& text, const json::parse_error& error)
{
    std::string detail = error.what();
    // what() reads "[json.exception.parse_error.101] parse error at line 1, column 2: <detail>".
    const size_t colon = detail.find(": ");
    if (colon != std::string::npos)
    {
        detail.erase(0, colon + 2);
    }
    if (error.byte == 0)
    {
        return detail;
    }
    const size_t index = std::min<size_t>(error.byte - 1, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(index), '\n');
    const size_t newline = index == 0 ? std::string::npos : text.rfind('\n', index - 1);
    const size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1) + ": " +
           Log::Excerpt(detail, 120);
}

// Thrown out of the parse by the watcher below; carries the finished one-line problem.
class StructureProblem : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Follows the parse as it goes: where it is (for messages), how deep, and the keys of each open object.
class StructureWatch
{
public:
    bool operator()(int, json::parse_event_t event, json& parsed)
    {
        switch (event)
        {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            if (m_Open.size() >= static_cast<size_t>(JsonReader::MaxDepth))
            {
                throw StructureProblem(Where(m_Open.size()) + ": nested deeper than " +
                                       std::to_string(JsonReader::MaxDepth) + " levels");
            }
            m_Open.push_back({event == json::parse_event_t::array_start, 0, {}, {}});
            break;
        case json::parse_event_t::key:
        {
            Container& object = m_Open.back();
            std::string key = parsed.get<std::string>();
            if (!object.Keys.insert(key).second)
            {
                throw StructureProblem(Where(m_Open.size() - 1) + ": the key \"" + Log::Excerpt(key) +
                                       "\" appears twice");
            }
            object.Key = std::move(key);
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            m_Open.pop_back();
            Advance();
            break;
        case json::parse_event_t::value:
            Advance();
            break;
        }
        return true;
    }

private:
    struct Container
    {
        bool Array;
        size_t Index;
        std::string Key;
        std::unordered_set<std::string> Keys;
    };

    // A value in the innermost container is complete.
    void Advance()
    {
        if (!m_Open.empty() && m_Open.back().Array)
        {
            ++m_Open.back().Index;
        }
    }

    // The field path of the value being read inside the first count open containers; a long
    // one keeps its start ("nicknames.Thai[0][0]...").
    std::string Where(size_t count) const
    {
        constexpr size_t Most = 60;
        std::string path;
        for (size_t i = 0; i < count; ++i)
        {
            const Container& container = m_Open[i];
            const std::string step = container.Array
                                         ? "[" + std::to_string(container.Index) + "]"
                                         : (path.empty() ? "" : ".") + Log::Excerpt(container.Key, 24);
            if (path.size() + step.size() > Most)
            {
                return path + "...";
            }
            path += step;
        }
        return path.empty() ? "(top level)" : path;
    }

    std::vector<Container> m_Open;
};

} // namespace

bool JsonReader::ReadFile(const fs::path& file, std::string& text, std::string& problem)
{
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status))
    {
        problem = "does not exist";
        return false;
    }
    if (fs::is_directory(status))
    {
        problem = "is a folder, not a file";
        return false;
    }
    if (!fs::is_regular_file(status))
    {
        problem = "is not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > MaxFileBytes)
    {
        problem = "is larger than " + std::to_string(MaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        problem = "cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
    {
        problem = "cannot be read";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

std::optional<json> JsonReader::Parse(const std::string& text, std::string& problem)
{
    try
    {
        StructureWatch watch;
        return json::parse(text, std::ref(watch));
    }
    catch (const StructureProblem& error)
    {
        problem = error.what();
    }
    catch (const json::parse_error& error)
    {
        problem = DescribeParseError(text, error);
    }
    catch (const json::exception& error)
    {
        // A number beyond a double's range ("1e999") is not a syntax error but fails the parse too.
        std::string detail = error.what();
        const size_t bracket = detail.find("] ");
        problem = Log::Excerpt(bracket == std::string::npos ? detail : detail.substr(bracket + 2), 120);
    }
    return std::nullopt;
}

} // namespace Engine
