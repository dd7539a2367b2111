// Every content file the game ships and every test data file loads and passes its checks, and every
// number in every shipped content file has a range: pushed far out either way, each is refused with
// its file, its field and the allowed range.

#include "app/ContentTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/Templates/GameTemplates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace
{

// Runs the real loaders over JSON files on disk, once as they are and once with single numbers
// spoilt. The first test loads the content folder as a whole into a runtime's Resources, then each
// test data file into a Resources of its own, and sends the maps through MapChecker as well. The
// second changes one number of a content file in memory, writes the result to a scratch folder
// under the same relative name and compares the first error. JsonFilesUnder supplies the files to
// both; FieldPath turns a JSON pointer into the notation of the error messages. Types are
// registered before anything is loaded.
const fs::path Source = MS_SOURCE_DIR;

std::vector<fs::path> JsonFilesUnder(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        // Files under "bad" folders are broken on purpose, for the tests that refuse them.
        if (entry.path().extension() == ".json" && entry.path().string().find("/bad/") == std::string::npos)
        {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes failures come in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ContentCheck, EveryShippedAndTestFileLoadsAndEveryMapPassesTheChecker)
{
    Engine::Runtime runtime;
    Engine::Resources& resources = runtime.GetResources();
    App::ContentTypes::Register(resources);
    GameTemplates::Register(resources);
    std::vector<std::string> errors;
    // The message after << is evaluated only on failure, so this relies on a failed load adding at
    // least one error.
    EXPECT_TRUE(resources.LoadDirectory(Source / "content", errors)) << errors.front();
    EXPECT_EQ(App::ContentTypes::Check(resources), std::vector<std::string>{});

    for (const fs::path& file : JsonFilesUnder(Source / "tests" / "data"))
    {
        // A new Resources for each file keeps one test file's entries from meeting another's.
        Engine::Resources data;
        App::ContentTypes::Register(data);
        std::vector<std::string> problems;
        EXPECT_TRUE(data.LoadFile(file, Source / "tests" / "data", problems)) << problems.front();
    }
    for (const fs::path& folder : {Source / "content" / "maps", Source / "tests" / "data" / "maps"})
    {
        for (const fs::path& map : JsonFilesUnder(folder))
        {
            std::vector<std::string> problems;
            std::unique_ptr<LavaMapFile> read = MapChecker::ReadChecked(map, problems);
            // Must be an ASSERT, because the next line dereferences the map; a failure here ends
            // the whole test.
            ASSERT_NE(read, nullptr) << problems.front();
            // Warnings do not stop a map from being read, so they need a check of their own.
            EXPECT_EQ(MapChecker::Warnings(*read), std::vector<std::string>{}) << map;
        }
    }
}

// The field path of a JSON pointer as problems name it ("/geometry/0/size/1" is "geometry[0].size[1]").
std::string FieldPath(const json& root, const std::string& pointer)
{
    std::string path;
    const json* node = &root;
    std::string token;
    // Dropping the leading slash avoids an empty first token. The pointer must not be empty, or
    // substr throws.
    std::istringstream tokens(pointer.substr(1));
    while (std::getline(tokens, token, '/'))
    {
        // The node decides, not the token: digits become an index only inside an array. In the
        // example "geometry" is a key, its value is an array so 0 gives "[0]", then ".size" and
        // "[1]".
        if (node->is_array())
        {
            path += "[" + token + "]";
            node = &(*node)[std::stoul(token)];
        }
        else
        {
            path += (path.empty() ? "" : ".") + token;
            node = &(*node)[token];
        }
    }
    return path;
}

TEST(ContentCheck, EveryNumberOfEveryShippedFileIsRefusedFarOutsideItsRange)
{
    const fs::path content = Source / "content";
    // Guards against a run that passes because it found no files or no numbers.
    int numbers = 0;
    for (const fs::path& file : JsonFilesUnder(content))
    {
        std::ifstream in(file);
        const json original = json::parse(in);
        const std::string name = fs::relative(file, content).generic_string();
        // One number per place in the structure: the first of each list stands for the others.
        std::map<std::string, std::string> places;
        // Held in a variable because items() only refers to the object; a temporary would be gone
        // before the loop runs.
        const json flat = original.flatten();
        for (const auto& [pointer, value] : flat.items())
        {
            if (value.is_number())
            {
                // "/parts/0/size/0" and "/parts/1/size/2" both become "/parts/#/size/#", and
                // emplace keeps the pointer that came first. A field that only a later element has
                // still gets its own place.
                places.emplace(std::regex_replace(pointer, std::regex("/[0-9]+"), "/#"), pointer);
            }
        }
        for (const auto& [place, pointer] : places)
        {
            // The replacement keeps the kind of number, so that the range is what refuses it and
            // not the type. 1e30 still fits in a float, so it does not turn into infinity on the
            // way.
            const bool whole = original[json::json_pointer(pointer)].is_number_integer();
            for (const json& far : whole ? std::vector<json>{1000000000000000, -1000000000000000}
                                         : std::vector<json>{1e30, -1e30})
            {
                ++numbers;
                json changed = original;
                changed[json::json_pointer(pointer)] = far;
                Tests::ScopedTempDir dir;
                // The subfolder is rebuilt because the loader names files relative to the root it
                // is given.
                fs::create_directories((dir / name).parent_path());
                std::ofstream(dir / name) << changed.dump();
                Engine::Resources resources;
                App::ContentTypes::Register(resources);
                std::vector<std::string> errors;
                EXPECT_FALSE(resources.LoadFile(dir / name, dir.Path(), errors))
                    << name << " " << pointer << " = " << far;
                // For a whole-number price this reads "price: 1000000000000000 is outside the
                // allowed range ". The range that follows differs by field and is not compared.
                const std::string expected = name + ": " + FieldPath(original, pointer) + ": " + far.dump() +
                                             " is outside the allowed range ";
                // The EXPECT above does not stop the test, so errors may be empty here.
                const std::string seen = errors.empty() ? "no error" : errors.front();
                EXPECT_EQ(seen.rfind(expected, 0), 0u) << seen << "\nexpected " << expected << "...";
            }
        }
    }
    EXPECT_GT(numbers, 0);
}

} // namespace
