// The navigation build cache: a saved mesh loads back the same, and any file that is not exactly
// what was saved under that key loads as nothing (and never crashes).

#include "NavTestLevel.h"
#include "engine/support/ScopedTempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace Engine;
using namespace NavTestLevel;

namespace
{

// The key the files are saved under. Loading must present the same one, and Key + 1 serves as the
// wrong key below.
constexpr uint64_t Key = 0x1234abcdull;

std::vector<char> ReadBytes(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes exact where text mode would translate line ends. A file that
    // cannot be opened gives an empty vector, which the size check in the test catches.
    std::ifstream stream(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes)
{
    // Truncating lets one path be reused for files of different lengths, and the stream closes on
    // return, so the bytes are written before Load opens the file.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Generated jumps plus one two-way manual link with an area name of its own, so the compared link
// fields do not hold the same value throughout.
std::unique_ptr<NavMesh> LevelWithLinks()
{
    NavMeshSource source = Gap(2.0f);
    source.Links.push_back({{-4.0f, 0.0f, 2.0f}, {-4.0f, 0.0f, -2.0f}, NavLinkKind::Manual, "Climb", true});
    return Build(source);
}

} // namespace

TEST(NavMeshCache, ASavedMeshLoadsBackTheSame)
{
    Tests::ScopedTempDir folder;
    auto built = LevelWithLinks();
    ASSERT_TRUE(built);
    // Switched off before saving, so the check in the loop below proves that the switch is not
    // carried over by the file.
    built->SetLinkActive(0, false);
    std::string error;
    // The test does not create the "cache" folder; Save has to do that itself. The next check
    // makes sure no temporary file stays beside the result.
    ASSERT_TRUE(built->Save(folder / "cache" / "level.nav", Key, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "level.nav.tmp"));

    auto loaded = NavMesh::Load(folder / "cache" / "level.nav", Key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PolygonCount(), built->PolygonCount());
    EXPECT_EQ(loaded->AreaNames(), built->AreaNames());
    EXPECT_EQ(loaded->Settings().Hash(), built->Settings().Hash());
    ASSERT_EQ(loaded->Links().size(), built->Links().size());
    for (size_t i = 0; i < built->Links().size(); ++i)
    {
        const NavLink& a = built->Links()[i];
        const NavLink& b = loaded->Links()[i];
        EXPECT_EQ(a.Start, b.Start);
        EXPECT_EQ(a.End, b.End);
        EXPECT_EQ(a.Kind, b.Kind);
        EXPECT_EQ(a.Area, b.Area);
        EXPECT_EQ(a.Bidirectional, b.Bidirectional);
        EXPECT_EQ(a.Generated, b.Generated);
        // A fresh mesh starts with every link on.
        EXPECT_TRUE(loaded->IsLinkActive(i));
    }
    const glm::vec3 from(-5.0f, 0.0f, 0.0f);
    const glm::vec3 to(5.0f, 0.0f, 0.0f);
    EXPECT_NEAR(loaded->PathLength(from, to), built->PathLength(from, to), 1e-4f);
}

TEST(NavMeshCache, AnythingButTheSavedFileLoadsAsNothing)
{
    Tests::ScopedTempDir folder;
    auto built = LevelWithLinks();
    ASSERT_TRUE(built);
    const auto good = folder / "good.nav";
    std::string error;
    ASSERT_TRUE(built->Save(good, Key, error)) << error;
    const std::vector<char> bytes = ReadBytes(good);
    // Keeps the offsets used below inside the file: 20 bytes from the start, 7 from the end, and
    // byte 9.
    ASSERT_GT(bytes.size(), 200u);

    struct Case
    {
        const char* Name;
        std::vector<char> Bytes;
        uint64_t Key;
    };
    std::vector<Case> cases;
    cases.push_back({"wrong key", bytes, Key + 1});
    cases.push_back({"empty", {}, Key});
    cases.push_back({"header only", std::vector<char>(bytes.begin(), bytes.begin() + 20), Key});
    cases.push_back({"truncated", std::vector<char>(bytes.begin(), bytes.end() - 7), Key});
    cases.push_back({"one byte more", bytes, Key});
    cases.back().Bytes.push_back('x');
    // As long as the good file, so its length alone cannot give it away.
    cases.push_back({"garbage", std::vector<char>(bytes.size(), '\x5a'), Key});
    // The first byte, one near the start, the middle and the last. The exclusive or changes a
    // single bit, so the byte is sure to differ.
    for (size_t at : {size_t{0}, size_t{9}, bytes.size() / 2, bytes.size() - 1})
    {
        cases.push_back({"one byte flipped", bytes, Key});
        cases.back().Bytes[at] = static_cast<char>(cases.back().Bytes[at] ^ 0x40);
    }
    for (const Case& c : cases)
    {
        const auto file = folder / "case.nav";
        WriteBytes(file, c.Bytes);
        EXPECT_FALSE(NavMesh::Load(file, c.Key)) << c.Name;
    }
    EXPECT_FALSE(NavMesh::Load(folder / "missing.nav", Key));
    EXPECT_FALSE(NavMesh::Load(folder.Path(), Key)) << "a folder";
    // The untouched file still loads with the right key, so the refusals above come from the
    // changes made and not from the setup.
    EXPECT_TRUE(NavMesh::Load(good, Key));
}
