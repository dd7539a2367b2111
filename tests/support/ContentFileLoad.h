// Loads one content file, written from a text into a fresh folder, as the game's start-up would:
// what content tests use to show a broken file is refused and what the refusal says.
#pragma once

#include "app/ContentTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tests
{

struct ContentFileLoad
{
    bool Loaded = false;
    std::vector<std::string> Problems;
};

// `file` is the path inside the content folder, e.g. "Gifts/GiftList.json".
inline ContentFileLoad LoadContentFile(const std::string& file, const std::string& body)
{
    ScopedTempDir folder;
    std::filesystem::create_directories((folder / file).parent_path());
    std::ofstream(folder / file) << body;
    Engine::Runtime runtime;
    App::ContentTypes::Register(runtime.GetResources());
    ContentFileLoad result;
    result.Loaded = runtime.GetResources().LoadFile(folder / file, folder.Path(), result.Problems);
    return result;
}

} // namespace Tests
