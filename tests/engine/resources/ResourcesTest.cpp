/*
 * Exercises the asset registry in two ways: by registering objects directly under a path, and by
 * loading JSON files from a temporary content folder. In the second, the "type" field picks a
 * factory registered beforehand, the factory builds the asset from the JSON body, and the file's
 * path relative to the content folder, without its extension, becomes the asset's path. Problems
 * are gathered as strings in a caller's list, and one bad file does not stop the others from
 * loading. Factories must be registered before a folder or file is loaded.
 */
#include "engine/resources/Resources.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/support/ScopedTempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Engine::Asset;
using Engine::AssetLoadContext;
using Engine::Resources;

namespace
{
// Together with the two types below it gives lookups a base, a derived and an unrelated type to
// tell apart.
struct ModeData : Asset
{
    int Index = 0;
};
struct LavaModeData : ModeData
{
};
struct SkinData : Asset
{
};
// Reports its own destruction through the caller's flag. The flag is held by reference, so it must
// outlive the asset and whatever registry owns it.
struct Tracked : Asset
{
    explicit Tracked(bool& destroyed) : Destroyed(destroyed) {}
    ~Tracked() override { Destroyed = true; }
    bool& Destroyed;
};

// Keeps the order of the assets, so comparing the result with a list also checks the order in
// which they were returned.
template <class T> std::vector<std::string> Paths(const std::vector<T*>& assets)
{
    std::vector<std::string> paths;
    for (const T* asset : assets)
    {
        paths.push_back(asset->Path());
    }
    return paths;
}

// Creates missing parent folders first, since opening an output stream does not create them.
void WriteFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
} // namespace

TEST(Resources, LoadsByPathAndType)
{
    Resources resources;
    resources.Register("Modes/LavaModeData", std::make_unique<LavaModeData>());
    resources.Register("FrameworkData", std::make_unique<ModeData>());

    ModeData* mode = resources.Load<ModeData>("Modes/LavaModeData");
    ASSERT_NE(mode, nullptr);
    // The same object comes back whether it is asked for by its own type or by its base.
    EXPECT_EQ(mode, resources.Load<LavaModeData>("Modes/LavaModeData"));
    EXPECT_EQ(mode->Name(), "LavaModeData");
    EXPECT_EQ(mode->Path(), "Modes/LavaModeData");
    EXPECT_EQ(resources.Load<Asset>("FrameworkData")->Name(), "FrameworkData");

    // A path that exists but holds another type gives null, just as a missing path does. That
    // includes asking for a derived type when the stored object is only the base.
    EXPECT_EQ(resources.Load<SkinData>("Modes/LavaModeData"), nullptr);
    EXPECT_EQ(resources.Load<LavaModeData>("FrameworkData"), nullptr);
    EXPECT_EQ(resources.Load<Asset>("Modes/Missing"), nullptr);
    // "Modes" is merely the leading part of a registered path here, which does not make it an
    // asset.
    EXPECT_EQ(resources.Load<Asset>("Modes"), nullptr);
    EXPECT_TRUE(resources.Contains("Modes/LavaModeData"));
    EXPECT_FALSE(resources.Contains("Modes/"));
}

TEST(Resources, LoadAllTakesEverythingUnderTheFolderThatIsAT)
{
    // Registered out of order on purpose: the results are expected sorted by path. "Modes" and
    // "ModesExtra/Other" share the prefix without lying under the folder, so a plain prefix
    // comparison would wrongly include them.
    Resources resources;
    resources.Register("Modes/Sub/Deep", std::make_unique<LavaModeData>());
    resources.Register("Modes/Basic", std::make_unique<ModeData>());
    resources.Register("Modes/Lava", std::make_unique<LavaModeData>());
    resources.Register("Modes/Skin", std::make_unique<SkinData>());
    resources.Register("Modes", std::make_unique<ModeData>());
    resources.Register("ModesExtra/Other", std::make_unique<ModeData>());
    resources.Register("Mode/Near", std::make_unique<ModeData>());

    using List = std::vector<std::string>;
    EXPECT_EQ(Paths(resources.LoadAll<ModeData>("Modes/")),
              (List{"Modes/Basic", "Modes/Lava", "Modes/Sub/Deep"}));
    // The trailing slash makes no difference to the result.
    EXPECT_EQ(Paths(resources.LoadAll<ModeData>("Modes")),
              (List{"Modes/Basic", "Modes/Lava", "Modes/Sub/Deep"}));
    EXPECT_EQ(Paths(resources.LoadAll<LavaModeData>("Modes")), (List{"Modes/Lava", "Modes/Sub/Deep"}));
    EXPECT_EQ(Paths(resources.LoadAll<Asset>("Modes/Sub")), (List{"Modes/Sub/Deep"}));
    EXPECT_EQ(Paths(resources.LoadAll<SkinData>("Skins/")), List{});
    // The folder name has to match as a whole: "Mode" finds "Mode/Near" and nothing under "Modes".
    EXPECT_EQ(Paths(resources.LoadAll<Asset>("Mode")), (List{"Mode/Near"}));
    // An empty folder name covers the whole registry, hence all seven registrations above, the
    // top-level "Modes" included.
    EXPECT_EQ(resources.LoadAll<Asset>("").size(), 7u);
}

TEST(Resources, ReplacingAnAssetKeepsTheOldOneAliveUntilTheRegistryDies)
{
    // Both flags live outside the inner block because the assets write to them when the registry
    // is destroyed at its end.
    bool oldDestroyed = false;
    bool newDestroyed = false;
    {
        Resources resources;
        resources.Register("FrameworkData", std::make_unique<Tracked>(oldDestroyed));
        Asset* old = resources.Load<Asset>("FrameworkData");
        // Capturing starts after the first registration, so the single warning counted belongs to
        // the replacement.
        Engine::LogCapture log;
        resources.Register("FrameworkData", std::make_unique<Tracked>(newDestroyed));

        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
        EXPECT_NE(resources.Load<Asset>("FrameworkData"), old);
        EXPECT_FALSE(oldDestroyed);
        // Reads through the old pointer after the replacement, which is valid only because the
        // registry still owns the replaced asset.
        EXPECT_EQ(old->Path(), "FrameworkData");
    }
    EXPECT_TRUE(oldDestroyed);
    EXPECT_TRUE(newDestroyed);
}

// Teaches a registry the "Mode" type. The factory reads the index through the context, which is
// how a missing or mistyped field ends up as an error carrying the file and field name.
void RegisterModeType(Resources& resources)
{
    resources.RegisterType("Mode",
                           [](const nlohmann::json& body, AssetLoadContext& ctx)
                           {
                               auto mode = std::make_unique<LavaModeData>();
                               mode->Index = ctx.RequiredInt(body, "index");
                               return mode;
                           });
}

class ResourcesContent : public ::testing::Test
{
protected:
    // Each test starts with one good file and one that is not JSON, which loading must pass over
    // without an error.
    ResourcesContent()
    {
        RegisterModeType(m_Resources);
        WriteFile(m_Dir / "Modes" / "Lava.json", R"({"type": "Mode", "index": 2})");
        WriteFile(m_Dir / "Modes" / "Notes.txt", "not content");
    }

    // Errors go to the fixture's list, which is not cleared here, so a test that loads twice sees
    // both sets.
    bool Load() { return m_Resources.LoadDirectory(m_Dir.Path(), m_Errors); }

    Tests::ScopedTempDir m_Dir;
    Resources m_Resources;
    std::vector<std::string> m_Errors;
};

TEST_F(ResourcesContent, LoadsEveryJsonFileUnderItsRelativePath)
{
    WriteFile(m_Dir / "FrameworkData.json", R"({"type": "Mode", "index": 0})");
    WriteFile(m_Dir / "Modes" / "Extra" / "Deep.json", R"({"type": "Mode", "index": 5})");

    ASSERT_TRUE(Load());
    EXPECT_TRUE(m_Errors.empty());
    ASSERT_NE(m_Resources.Load<ModeData>("Modes/Lava"), nullptr);
    EXPECT_EQ(m_Resources.Load<ModeData>("Modes/Lava")->Index, 2);
    EXPECT_EQ(m_Resources.Load<ModeData>("Modes/Lava")->Name(), "Lava");
    // Files in nested folders are found too, and "Modes/Extra/Deep" sorts before "Modes/Lava".
    EXPECT_EQ(Paths(m_Resources.LoadAll<ModeData>("Modes")),
              (std::vector<std::string>{"Modes/Extra/Deep", "Modes/Lava"}));
    EXPECT_TRUE(m_Resources.Contains("FrameworkData"));
    EXPECT_FALSE(m_Resources.Contains("Modes/Notes"));
}

TEST_F(ResourcesContent, AFolderThatCannotBeListedIsTheOneNamed)
{
    if (geteuid() == 0)
    {
        GTEST_SKIP() << "permission bits do not bind root";
    }
    WriteFile(m_Dir / "Modes" / "Locked" / "Hidden.json", R"({"type": "Mode", "index": 3})");
    std::filesystem::permissions(m_Dir / "Modes" / "Locked", std::filesystem::perms::none);
    EXPECT_FALSE(Load());
    // Permissions are restored before any ASSERT can leave the test, since otherwise the locked
    // folder could not be emptied when the temporary folder is cleaned up.
    std::filesystem::permissions(m_Dir / "Modes" / "Locked", std::filesystem::perms::owner_all);
    ASSERT_EQ(m_Errors.size(), 1u);
    // A search anchored at position 0 tests for a prefix, leaving the system's reason after it
    // open.
    EXPECT_EQ(m_Errors[0].rfind((m_Dir / "Modes" / "Locked").string() + ": cannot list the folder", 0), 0u)
        << m_Errors[0];
}

TEST_F(ResourcesContent, ABadFileIsReportedByNameAndRegistersNothing)
{
    struct Case
    {
        const char* File;
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"Modes/Broken.json", "{\n  \"type\": \"Mode\",\n  \"index\": 2,\n}\n",
         "Modes/Broken.json: line 4, column 1: "},
        {"Modes/Cut.json", "{\"type\": \"Mode\",\n\"index\": 2", "Modes/Cut.json: line 2, column 11: "},
        {"Weird.json", R"({"type": "Volcano"})", "Weird.json: type: unknown type \"Volcano\""},
        {"NoType.json", R"({"index": 1})", "NoType.json: type: missing"},
        {"NumberType.json", R"({"type": 3})", "NumberType.json: type: expected a string"},
        {"List.json", "[1, 2]", "List.json: expected a JSON object"},
        {"Modes/BadField.json", R"({"type": "Mode", "index": "two"})",
         "Modes/BadField.json: index: expected an integer, found a string"},
        {"Modes/NoField.json", R"({"type": "Mode"})", "Modes/NoField.json: index: missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.File);
        WriteFile(m_Dir / c.File, c.Text);
        // A fresh registry and error list per case keep an earlier case from satisfying or
        // spoiling the checks of a later one. The good file written by the fixture is still in the
        // folder.
        Resources resources;
        RegisterModeType(resources);
        std::vector<std::string> errors;

        EXPECT_FALSE(resources.LoadDirectory(m_Dir.Path(), errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with(c.Error)) << errors[0];
        // Turns the file name into the asset path, for example "Modes/Broken.json" into
        // "Modes/Broken".
        EXPECT_FALSE(resources.Contains(fs::path(c.File).replace_extension().generic_string()));
        EXPECT_TRUE(resources.Contains("Modes/Lava")) << "the good file still loads";
        // The next case expects exactly one error, so this bad file has to go first.
        fs::remove(m_Dir / c.File);
    }
}

TEST_F(ResourcesContent, AFactoryThatThrowsFailsOnlyItsFile)
{
    m_Resources.RegisterType("Exploding",
                             [](const nlohmann::json& body, AssetLoadContext&)
                             {
                                 auto mode = std::make_unique<ModeData>();
                                 // The key is absent, so at() throws out of the factory. The
                                 // loader has to turn that into an error for this file.
                                 mode->Index = body.at("absent").get<int>();
                                 return mode;
                             });
    WriteFile(m_Dir / "Boom.json", R"({"type": "Exploding"})");

    EXPECT_FALSE(Load());
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_TRUE(m_Errors[0].starts_with("Boom.json: ")) << m_Errors[0];
    EXPECT_FALSE(m_Resources.Contains("Boom"));
    EXPECT_TRUE(m_Resources.Contains("Modes/Lava"));
}

TEST_F(ResourcesContent, LoadFileNamesTheAssetAfterItsPlaceInTheContentFolder)
{
    WriteFile(m_Dir / "Skins" / "Schoolgirl.json", R"({"type": "Mode", "index": 9})");
    Tests::ScopedTempDir elsewhere;
    WriteFile(elsewhere / "Stray.json", R"({"type": "Mode", "index": 1})");

    // The second argument is the content folder the asset path is taken from, which gives
    // "Skins/Schoolgirl".
    EXPECT_TRUE(m_Resources.LoadFile(m_Dir / "Skins" / "Schoolgirl.json", m_Dir.Path(), m_Errors));
    EXPECT_EQ(m_Resources.Load<ModeData>("Skins/Schoolgirl")->Index, 9);
    EXPECT_FALSE(m_Resources.LoadFile(elsewhere / "Stray.json", m_Dir.Path(), m_Errors));
    // One error in total also shows that the successful load before it added none.
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("not inside the content folder"), std::string::npos) << m_Errors[0];
}
