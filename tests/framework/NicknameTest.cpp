// Fake nicknames: which list a device language draws from and the odds inside it, the phrases that
// go with a name, redraws that keep the names of a match apart, the nickname file's refusals, and
// the label over a bot's head.

#include "app/ContentTypes.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Nicknames/NicknameDatabase.h"
#include "framework/Nicknames/NicknameDatabaseReader.h"
#include "framework/Nicknames/NpcNickname.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

namespace fs = std::filesystem;
using Engine::SystemLanguage;
using Framework::FakeNickname;
using Framework::NicknameDatabase;

// Draws names and phrases through the database's static calls and compares them with the lists
// that were loaded. The main fixture gives each test a new runtime, a small nickname file and a
// fixed random seed, and a test then picks the device language that steers the draw. The file
// tests work without that fixture: they load broken content into a runtime of their own and
// compare the reported errors word for word. The label tests build on the main fixture and add a
// camera and a bot to its runtime.
const fs::path DataDir = fs::path(MS_SOURCE_DIR) / "tests/data/nicknames";

class NicknameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from empty Kitbase state, so nothing left by an earlier test reaches this one.
        Kitbase::KitbaseDomain::Reset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        // The file names its type, so the loader for that type has to be registered before the
        // file is loaded.
        Resources().RegisterType(NicknameDatabase::TypeName, &NicknameDatabase::Load);
        std::vector<std::string> errors;
        // The streamed message is evaluated only when the load fails, so front() is not called on
        // the empty list of a successful load.
        ASSERT_TRUE(Resources().LoadFile(DataDir / "Nicknames/NicknameDatabase.json", DataDir, errors))
            << errors.front();
        // The fixed seed makes the draws, and with them the checks on frequencies, come out the
        // same on every run.
        m_Runtime->GetRandom().SetSeed(7);
    }

    void TearDown() override
    {
        // The runtime goes first, so the Kitbase state is still there while the runtime's objects
        // are destroyed.
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
    }

    Engine::Resources& Resources() { return m_Runtime->GetResources(); }
    const NicknameDatabase& Database() { return *NicknameDatabase::Current(); }
    void SetDevice(SystemLanguage language) { m_Runtime->GetDevice().SetLanguageOverride(language); }

    // Looks in the shared lists first and then in the weighted entries, which may carry a list of
    // their own. A language found in neither gives an empty list, and IsNameOf is then false.
    const NicknameDatabase::NameList& NamesOf(SystemLanguage language)
    {
        if (const auto own = Database().Nicknames().find(language); own != Database().Nicknames().end())
        {
            return *own->second;
        }
        for (const Framework::FakeNicknameLanguage& entry : Database().WeightedNicknames())
        {
            if (entry.Language() == language)
            {
                return entry.Nicknames();
            }
        }
        // Static because it is returned by reference and must outlive the call.
        static const NicknameDatabase::NameList none;
        return none;
    }

    bool IsNameOf(const FakeNickname& name)
    {
        // Searches only the list of the language the name claims, so a name paired with the wrong
        // language fails.
        const NicknameDatabase::NameList& names = NamesOf(name.Language());
        return std::find(names.begin(), names.end(), name.Nickname()) != names.end();
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
};

TEST_F(NicknameTest, ADeviceInOneOfTheTenLanguagesMeetsOnlyNamesOfThatLanguage)
{
    for (SystemLanguage device : Framework::NicknameDatabaseReader::NicknameLanguages())
    {
        SetDevice(device);
        for (int i = 0; i < 100; ++i)
        {
            const FakeNickname name = NicknameDatabase::GetRandomNickname();
            ASSERT_EQ(name.Language(), device) << Engine::LanguageName(device);
            ASSERT_TRUE(IsNameOf(name)) << name.Nickname();
        }
    }
}

TEST_F(NicknameTest, ANameListedTwiceIsDrawnAboutTwiceAsOften)
{
    // The Thai list is Somchai, Somchai, Niran.
    SetDevice(SystemLanguage::Thai);
    constexpr int Draws = 3000;
    int somchai = 0;
    for (int i = 0; i < Draws; ++i)
    {
        // The comparison adds 1 or 0 to the count.
        somchai += NicknameDatabase::GetRandomNickname().Nickname() == "Somchai";
    }
    // Two of the three entries match, so about 2000 of 3000 draws are expected, and the tolerance
    // accepts about 1820 to 2180.
    EXPECT_NEAR(somchai / static_cast<double>(Draws), 2.0 / 3.0, 0.06);
}

TEST_F(NicknameTest, EveryOtherDeviceLanguageMeetsTheWeightedMixMostlyEnglish)
{
    const std::vector<SystemLanguage> weighted = Framework::NicknameDatabaseReader::WeightedLanguages();
    for (SystemLanguage device :
         {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German, SystemLanguage::Chinese,
          SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional, SystemLanguage::Italian,
          SystemLanguage::Hindi, SystemLanguage::Unknown})
    {
        SetDevice(device);
        // A multiple of the total weight 29: a weight of 1 gives about 100 draws and English about
        // 2000. The tolerance of 0.07 below is about 203 draws either way.
        constexpr int Draws = 2900;
        std::map<SystemLanguage, int> byLanguage;
        for (int i = 0; i < Draws; ++i)
        {
            const FakeNickname name = NicknameDatabase::GetRandomNickname();
            ASSERT_TRUE(IsNameOf(name)) << name.Nickname();
            ++byLanguage[name.Language()];
        }
        for (const auto& [language, count] : byLanguage)
        {
            EXPECT_NE(std::find(weighted.begin(), weighted.end(), language), weighted.end());
        }
        // English weighs 20 of 29; each other language 1.
        EXPECT_NEAR(byLanguage[SystemLanguage::English] / static_cast<double>(Draws), 20.0 / 29.0, 0.07)
            << Engine::LanguageName(device);
        // Indexing a language that was never drawn inserts a count of 0, which fails here. About
        // 100 are expected, so a zero means the entry is not being used.
        EXPECT_GT(byLanguage[SystemLanguage::French], 0);
    }
}

TEST_F(NicknameTest, AWeightedEntryNamingASharedListUsesThatListItself)
{
    const auto& weighted = Database().WeightedNicknames();
    ASSERT_EQ(weighted.size(), 10u);
    EXPECT_EQ(weighted[1].Language(), SystemLanguage::Arabic);
    // Compares the pointers and not the names, so an equal copy of the list would fail.
    EXPECT_EQ(weighted[1].NicknamesList(), Database().Nicknames().at(SystemLanguage::Arabic));
    EXPECT_EQ(weighted[0].Weight(), 20.0f);
}

TEST_F(NicknameTest, ABotChatsInTheLanguageOfItsNameWhateverTheDevice)
{
    SetDevice(SystemLanguage::Japanese);
    for (const auto& [language, phrases] : Database().Phrases())
    {
        // "Anyone" is a made-up name: the phrase must depend on the name's language alone, not on
        // the device or the nickname.
        const std::string phrase = NicknameDatabase::GetFakePhrase(FakeNickname(language, "Anyone"));
        EXPECT_NE(std::find(phrases->begin(), phrases->end(), phrase), phrases->end()) << phrase;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // check. Each phrase in the test data begins with the name of its language.
        EXPECT_EQ(phrase.rfind(std::string(Engine::LanguageName(language)), 0), 0u) << phrase;
    }
    // A name from the shared Arabic list, drawn on an English device.
    SetDevice(SystemLanguage::English);
    FakeNickname arabic;
    // Stops at the first Arabic name. With a weight of 1 in 29, a thousand draws hold about 34 of
    // them, so running out is practically impossible.
    for (int i = 0; i < 1000 && arabic.Language() != SystemLanguage::Arabic; ++i)
    {
        arabic = NicknameDatabase::GetRandomNickname();
    }
    ASSERT_EQ(arabic.Language(), SystemLanguage::Arabic);
    EXPECT_EQ(NicknameDatabase::GetFakePhrase(arabic).rfind("Arabic", 0), 0u);
}

TEST_F(NicknameTest, TheAvoidingDrawTakesEveryFreeNameOfTheListBeforeLeavingIt)
{
    // Three Korean names for a Korean device: three bots get all three, a fourth gets a mix name.
    SetDevice(SystemLanguage::Korean);
    // One seed would prove little: three plain draws from three names are all different in 2 of 9
    // cases by luck alone. Forty seeds in a row rule that out.
    for (uint64_t seed = 1; seed <= 40; ++seed)
    {
        m_Runtime->GetRandom().SetSeed(seed);
        std::vector<std::string> taken;
        for (int bot = 0; bot < 3; ++bot)
        {
            const FakeNickname name = NicknameDatabase::GetRandomNickname(taken);
            ASSERT_EQ(name.Language(), SystemLanguage::Korean);
            taken.push_back(name.Nickname());
        }
        // Equality with the full set shows both that no name came twice and that none was left
        // out.
        EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()),
                  (std::set<std::string>{"Haneul", "Byeol", "Dal"}));
        const FakeNickname fourth = NicknameDatabase::GetRandomNickname(taken);
        // The language of the fourth name is left open. It only has to be unused and to belong to
        // the list of the language it reports.
        EXPECT_EQ(std::find(taken.begin(), taken.end(), fourth.Nickname()), taken.end()) << fourth.Nickname();
        EXPECT_TRUE(IsNameOf(fourth));
    }
}

TEST_F(NicknameTest, WithoutAClashTheAvoidingDrawIsThePlainDraw)
{
    SetDevice(SystemLanguage::English);
    std::vector<std::string> plain;
    for (int i = 0; i < 50; ++i)
    {
        plain.push_back(NicknameDatabase::GetRandomNickname().Nickname());
    }
    // Rewinds to the seed that SetUp used for the plain draws. Equal sequences then show that the
    // avoiding draw takes the same random numbers as the plain one as long as nothing clashes.
    m_Runtime->GetRandom().SetSeed(7);
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(NicknameDatabase::GetRandomNickname({"NobodyHasThisName"}).Nickname(), plain[i]);
    }
}

struct BadFile
{
    // Name without folder or extension; it also forms the start of the expected message.
    const char* File;
    const char* Error; // the whole line, or its start when it ends in "..."
};

TEST(NicknameFileTest, ABrokenFileIsRefusedWithOneLineNamingFieldAndProblem)
{
    // The two huge weights fail at different stages. 1e+39 still fits a double, though not a
    // float, so it gets as far as the range check. 1e999 doesn't fit a double either and is
    // refused while the number is being parsed.
    const BadFile cases[] = {
        {"MissingThai", "nicknames.Thai: missing"},
        {"EmptyKoreanList", "nicknames.Korean: empty list"},
        {"UnknownLanguage", "nicknames.Klingon: \"Klingon\" is not a system language (English, Thai, ...)"},
        {"EmptyName", "nicknames.Spanish[1]: empty text"},
        {"NumberAsPhrase", "phrases.English[0]: expected a string, found an integer"},
        {"NoFrenchPhrases", "phrases.French: missing (names in French need phrases)"},
        {"SharedListMissing", "weightedNicknames[1].shared: no nicknames list named \"English\""},
        {"SharedAndOwnList",
         "weightedNicknames[4].nicknames: give either a list of nicknames or the name of a "
         "shared one"},
        {"NegativeWeight", "weightedNicknames[0].weight: -1 is outside the allowed range 0 to 1000"},
        {"HugeWeight", "weightedNicknames[0].weight: 1e+39 is outside the allowed range 0 to 1000"},
        {"InfiniteWeight", "number overflow parsing '1e999'"},
        {"NoGermanEntry", "weightedNicknames: no entry for German"},
        {"MisspeltField", "phrase: unknown field"},
        {"Malformed", "line ..."},
    };
    for (const BadFile& bad : cases)
    {
        // A new runtime for each file, so nothing loaded or registered for one case can affect the
        // next.
        Engine::Runtime runtime;
        runtime.GetResources().RegisterType(NicknameDatabase::TypeName, &NicknameDatabase::Load);
        std::vector<std::string> errors;
        EXPECT_FALSE(runtime.GetResources().LoadFile(DataDir / "bad" / (std::string(bad.File) + ".json"),
                                                     DataDir, errors));
        // Stops the test on any other count, since the comparisons below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << bad.File;
        const std::string expected = "bad/" + std::string(bad.File) + ".json: " + bad.Error;
        // Only a closing "..." asks for a prefix match, and its three characters are cut off
        // first. The unknown-language message also contains dots but ends in a bracket, so it is
        // compared whole.
        if (expected.ends_with("..."))
        {
            EXPECT_EQ(errors[0].rfind(expected.substr(0, expected.size() - 3), 0), 0u) << errors[0];
        }
        else
        {
            EXPECT_EQ(errors[0], expected);
        }
    }
}

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
    {
        repeated += text;
    }
    return repeated;
}

TEST(NicknameFileTest, JunkIsRefusedQuicklyWithoutTakingTheStack)
{
    // 200000 nested lists: a parser that recursed once per level without a limit would run out of
    // stack here.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string many = "[";
    for (int i = 0; i < 6000; ++i)
    {
        // Puts a comma before every name but the first, giving ["N0","N1",...]. With 6000
        // different names the list is 1000 over the limit of 5000.
        many += (i ? ",\"N" : "\"N") + std::to_string(i) + "\"";
    }
    many += "]";
    const struct
    {
        // Goes into the file unquoted, so each value has to be a JSON value in itself. The doubled
        // backslash in the last case writes the escape \n to the file, and the control character
        // only appears once the JSON is decoded.
        std::string Thai;
        std::string Error;
    } cases[] = {
        // The reader's own limit is never reached: no content file may nest deeper than 64 levels.
        {deep, "nicknames.Thai" + Repeat("[0]", 15) + "...: nested deeper than 64 levels"},
        {many, "nicknames: more than 5000 entries in one place"},
        {"[\"" + std::string(65, 'x') + "\"]", "nicknames.Thai[0]: text too long"},
        {"[\"Line\\nbreak\"]", "nicknames.Thai[0]: text holds a control character"},
    };
    Tests::ScopedTempDir dir;
    for (const auto& junk : cases)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadFile reads it. Opening it again replaces the content of the
        // previous case.
        std::ofstream(dir / "Junk.json")
            << R"({"type": "NicknameDatabase", "nicknames": {"Thai": )" << junk.Thai << "}}";
        Engine::Runtime runtime;
        runtime.GetResources().RegisterType(NicknameDatabase::TypeName, &NicknameDatabase::Load);
        std::vector<std::string> errors;
        EXPECT_FALSE(runtime.GetResources().LoadFile(dir / "Junk.json", dir.Path(), errors));
        EXPECT_EQ(errors, std::vector<std::string>{"Junk.json: " + junk.Error});
    }
}

TEST(NicknameFileTest, StartUpRefusesContentWithoutADatabase)
{
    // Nothing is loaded into this runtime, so other content may be reported as missing too. The
    // test therefore searches for its line instead of comparing the whole list.
    Engine::Runtime runtime;
    const std::vector<std::string> problems = App::ContentTypes::Check(runtime.GetResources());
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "Nicknames/NicknameDatabase: missing (content/Nicknames/NicknameDatabase.json)"),
              problems.end());
}

class NpcNicknameTest : public NicknameTest
{
protected:
    void SetUp() override
    {
        // Must come first: the scene objects below need the runtime that it creates.
        NicknameTest::SetUp();
        Engine::SceneObject& cameraObject = Engine::SceneObject::Create("Camera");
        m_Camera = &cameraObject.AddComponent<Engine::Camera>();
        m_Camera->SetMain(true);
        m_Bot = &Engine::SceneObject::Create("Bot");
        m_Character = &m_Bot->AddComponent<Framework::Character::FrameworkCharacter>();
        // Attached 2.2 units above the bot, which itself stays at the origin; the expected
        // positions and directions below depend on both.
        m_Label = &Framework::NpcNickname::Attach(*m_Bot, *m_Character, 2.2f);
    }

    void Frame() { m_Runtime->RunFrame(1.0 / 60.0); }

    // These pointers don't own anything. They are valid only until TearDown destroys the runtime.
    Engine::Camera* m_Camera = nullptr;
    Engine::SceneObject* m_Bot = nullptr;
    Framework::Character::FrameworkCharacter* m_Character = nullptr;
    Framework::NpcNickname* m_Label = nullptr;
};

TEST_F(NpcNicknameTest, TheLabelShowsTheNameAboveTheBotAndFacesTheCameraStandingUpright)
{
    Frame();
    // Makes sure there is a name at all, because two empty texts would also be equal in the next
    // check.
    ASSERT_FALSE(m_Character->FakeNickname().Nickname().empty());
    EXPECT_EQ(m_Label->Text()->Text(), m_Character->FakeNickname().Nickname());
    EXPECT_EQ(m_Label->GetTransform().Position(), glm::vec3(0.0f, 2.2f, 0.0f));
    // One camera is high above the label and one is below it, so a label that tilted towards the
    // camera would be caught in both directions.
    for (const glm::vec3& camera : {glm::vec3(4.0f, 30.0f, 3.0f), glm::vec3(-3.0f, -10.0f, 0.0f)})
    {
        m_Camera->GetTransform().SetPosition(camera);
        Frame();
        const Engine::Transform& label = m_Label->GetTransform();
        // The direction to the camera with its height removed: (4, 30, 3) becomes (0.8, 0, 0.6).
        // The bot stands at the origin, so its position needs no subtracting.
        const glm::vec3 level = glm::normalize(glm::vec3(camera.x, 0.0f, camera.z));
        EXPECT_NEAR(glm::dot(label.Forward(), level), 1.0f, 1e-4f);
        // An up vector with y = 1 rules out pitch and roll, leaving only a turn about the vertical
        // axis.
        EXPECT_NEAR(label.Up().y, 1.0f, 1e-4f);
    }
}

TEST_F(NpcNicknameTest, ADeadBotsNameGoesAndComesBackWithItsRevival)
{
    Frame();
    Kitbase::EventHandler::Execute(*m_Bot, CharacterEvents::OnCharacterDeath, glm::vec3(0.0f),
                                   glm::vec3(0.0f), nullptr);
    // No frame runs between the event and the check, so the label has to be switched off by the
    // handler itself. ActiveSelf reads the label object's own flag, not the bot's.
    EXPECT_FALSE(m_Label->Owner().ActiveSelf());
    Kitbase::EventHandler::Execute(*m_Bot, CharacterEvents::OnCharacterRevive);
    EXPECT_TRUE(m_Label->Owner().ActiveSelf());
}

} // namespace
