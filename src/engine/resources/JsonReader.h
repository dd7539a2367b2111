#pragma once
// Reads the JSON of content and map files with the limits a hostile file needs: a regular file of
// bounded size, a bounded nesting depth (the code that walks a document recurses), and no key given
// twice in one object (the second would silently win).

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Engine
{

class JsonReader
{
public:
    static constexpr int MaxDepth = 64;
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

    // The whole of a regular file; false with a one-line problem ("is a folder, not a file", ...).
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& problem);
    // The document, or none with a one-line problem: "line L, column C: <what>" for bad syntax,
    // "<field path>: <what>" for a repeated key or too deep a nesting.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string& problem);
};

} // namespace Engine
