// Skin files are checked at start-up: a broken one is refused with its file and field named.

#include "app/ContentTypes.h"
#include "engine/resources/Resources.h"
#include "engine/support/ScopedTempDir.h"
#include "framework/Skins/SkinData.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

namespace fs = std::filesystem;
using json = nlohmann::json;

// Writes skin JSON to scratch folders, loads it through Resources and checks the resulting skin or
// the error text. GoodSkin is the valid base that the tests copy, and the broken cases each change
// one field of it. Faults within one file are caught while loading; a name used by two files shows
// up only in ContentTypes::Check, which runs after the whole folder is loaded.
json GoodSkin()
{
    return json::parse(R"({
      "type": "SkinData", "price": 100, "sortIndex": 3,
      "template": {
        "proportions": {"height": 1.0},
        "colours": {"skin": [1, 0.8, 0.7], "top": [1, 0, 0], "bottom": [0, 0, 1], "shoes": [0, 0, 0], "hat": [0, 1, 0]},
        "parts": [{"shape": "cone", "bone": "Head", "offset": [0, 0.3, 0], "size": [0.2, 0.3, 0.2], "colour": "hat"}]
      }
    })");
}

// Puts the body into a folder of its own as Skins/<name>.json and returns the loader's verdict.
// The folder and the Resources end with the call, so only the errors outlive it; a test that needs
// the loaded skin must do its own loading.
bool Load(const json& body, const std::string& name, std::vector<std::string>& errors)
{
    Tests::ScopedTempDir dir;
    fs::create_directories(dir / "Skins");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it.
    std::ofstream(dir / "Skins" / (name + ".json")) << body.dump();
    Engine::Resources resources;
    App::ContentTypes::Register(resources);
    return resources.LoadFile(dir / "Skins" / (name + ".json"), dir.Path(), errors);
}

TEST(SkinFile, AGoodFileLoadsUnderItsFileName)
{
    Tests::ScopedTempDir dir;
    fs::create_directories(dir / "Skins");
    std::ofstream(dir / "Skins" / "Hatter.json") << GoodSkin().dump();
    Engine::Resources resources;
    App::ContentTypes::Register(resources);
    std::vector<std::string> errors;
    ASSERT_TRUE(resources.LoadDirectory(dir.Path(), errors)) << errors.front();
    // Resources are looked up by path relative to the loaded folder, without the extension.
    const auto* skin = resources.Load<Framework::Skins::SkinData>("Skins/Hatter");
    ASSERT_NE(skin, nullptr);
    // GoodSkin has no name field, so the name can only come from the file.
    EXPECT_EQ(skin->Name(), "Hatter");
    EXPECT_EQ(skin->Price(), 100);
    EXPECT_EQ(skin->SortIndex(), 3);
    ASSERT_EQ(skin->SkinTemplate().Parts.size(), 1u);
    // The part says "hat", which is looked up among the template's colours as [0, 1, 0]; the
    // missing alpha becomes 1.
    EXPECT_EQ(skin->SkinTemplate().Parts[0].Colour, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST(SkinFile, BrokenFilesAreRefusedNamingFileAndField)
{
    struct Case
    {
        const char* Pointer; // what is changed ("" removes the field named by Remove)
        // A null here means that the field at Pointer is removed; any other value is written
        // there.
        json Value;
        const char* Expected;
    } cases[] = {
        {"/template", nullptr, "Skins/Bad.json: template: "},
        {"/template/parts", nullptr, "Skins/Bad.json: template.parts: "},
        {"/template/colours/top", nullptr, "Skins/Bad.json: template.colours.top: "},
        {"/template/parts/0/size", nullptr, "Skins/Bad.json: template.parts[0].size: "},
        {"/template/parts/0/bone", "Tail", "Skins/Bad.json: template.parts[0].bone: unknown bone \"Tail\""},
        {"/template/parts/0/shape", "star", "Skins/Bad.json: template.parts[0].shape: unknown shape \"star\""},
        {"/template/parts/0/colour", "gold", "Skins/Bad.json: template.parts[0].colour: no colour named \"gold\""},
        {"/price", -10, "Skins/Bad.json: price: -10 is outside the allowed range"},
        {"/name", "Good", "Skins/Bad.json: name: \"Good\" differs from the file's name \"Bad\""},
        {"/template/body/torso", "cube", "Skins/Bad.json: template.body.torso: unknown torso \"cube\""},
    };
    for (const Case& c : cases)
    {
        json body = GoodSkin();
        const json::json_pointer pointer(c.Pointer);
        if (c.Value.is_null())
        {
            // For "/template/parts/0/size" the parent is parts[0] and the key "size". Erasing by
            // key needs an object as parent, so a null case cannot point at a list element.
            body[pointer.parent_pointer()].erase(pointer.back());
        }
        else
        {
            // Creates what is missing on the way: GoodSkin has neither "name" nor "template.body".
            body[pointer] = c.Value;
        }
        std::vector<std::string> errors;
        EXPECT_FALSE(Load(body, "Bad", errors)) << c.Pointer;
        const std::string seen = errors.empty() ? "no error" : errors.front();
        // Only the start must match, so cases ending in ": " fix the file and field but leave the
        // reason open.
        EXPECT_EQ(seen.rfind(c.Expected, 0), 0u) << seen << "\nexpected " << c.Expected << "...";
    }
}

TEST(SkinFile, TwoSkinsOfOneNameAreRefusedButNamesDifferingInCaseAreTwoSkins)
{
    Tests::ScopedTempDir dir;
    fs::create_directories(dir / "Skins" / "Event");
    std::ofstream(dir / "Skins" / "Hatter.json") << GoodSkin().dump();
    // Needs a file system that tells upper from lower case; elsewhere this would overwrite
    // Hatter.json.
    std::ofstream(dir / "Skins" / "hatter.json") << GoodSkin().dump();
    std::ofstream(dir / "Skins" / "Event" / "Hatter.json") << GoodSkin().dump();
    Engine::Resources resources;
    App::ContentTypes::Register(resources);
    std::vector<std::string> errors;
    // The clash does not fail the load, since Skins/Hatter and Skins/Event/Hatter are different
    // paths.
    ASSERT_TRUE(resources.LoadDirectory(dir.Path(), errors)) << errors.front();
    const std::vector<std::string> problems = App::ContentTypes::Check(resources);
    std::vector<std::string> skinProblems;
    for (const std::string& problem : problems)
    {
        // Check may also complain about other content that this folder lacks; only the skin
        // problems count here.
        if (problem.rfind("Skins/", 0) == 0)
        {
            skinProblems.push_back(problem);
        }
    }
    // Exactly one problem also shows that "hatter" is not taken for a second "Hatter".
    ASSERT_EQ(skinProblems.size(), 1u);
    EXPECT_EQ(skinProblems[0], "Skins/Hatter: name: \"Hatter\" is Skins/Event/Hatter's already");
}

} // namespace
