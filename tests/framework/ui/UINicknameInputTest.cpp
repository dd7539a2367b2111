// The menu's nickname field: which names it takes (any script, spaces kept) and which it refuses
// with a reason shown while the saved name stays; the default name on a first run; typing a name
// through the field; and the saved name as the player's name in a match.

#include "framework/ui/UIScreensFixture.h"

#include "controller/Character/PlayerCharacter.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIInputField.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/FrameworkData.h"
#include "framework/UI/Menu/UINicknameInput.h"

#include <regex>

namespace
{

using Framework::FrameworkData;
using Framework::UI::UINicknameInput;

class UINicknameInputTest : public Tests::UIScreensFixture
{
protected:
    UINicknameInput& Input() { return *Find<UINicknameInput>(); }
    Engine::UIInputField& Field() { return *Input().GetComponent<Engine::UIInputField>(); }
};

TEST_F(UINicknameInputTest, AcceptsAnyScriptAndRefusesBlankLongControlAndInvisibleNamesWithAReason)
{
    StartGame();
    const struct
    {
        const char* Name;
        bool Taken;
    } cases[] = {
        {"Lava Lord", true},
        {"  spaced  ", true},                       // stored with its spaces
        {"سارا", true},                             // Arabic, right to left
        {"שלום עולם", true},                        // Hebrew
        {"火山の王", true},                          // Japanese
        {"용암왕", true},                            // Korean
        {"می\u200Cخواهم", true},                    // Persian needs its zero-width non-joiner
        {"Zoë \U0001F525", true},                   // an emoji
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", true}, // a joined emoji family
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", true},                 // 16 characters, 32 bytes
        {"", false},
        {"     ", false},
        {"\u3000\u3000", false},                    // ideographic spaces only
        {"ABCDEFGHIJKLMNOPQ", false},               // 17 characters
        {"tab\tname", false},
        {"line\nbreak", false},
        {"a\u200Bb", false},                        // zero-width space
        {"\u200B", false},
        {"ab\u202Ecd", false},                      // right-to-left override
        {"\uFEFFname", false},                      // byte-order mark
        {"\u3164", false},                          // Hangul filler, a blank "letter"
        {"\u2800\u2800", false},                    // Braille blank
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        FrameworkData::SetNickname("Before");
        Field().SetText("Before");
        Input().OnEndEdit(c.Name);
        EXPECT_EQ(FrameworkData::Nickname(), c.Taken ? std::string(c.Name) : std::string("Before"));
        EXPECT_EQ(Input().ShownReason().empty(), c.Taken) << Input().ShownReason();
        if (!c.Taken)
        {
            EXPECT_EQ(Field().Text(), "Before") << "the field shows the saved name again";
        }
    }
}

TEST_F(UINicknameInputTest, AFirstRunShowsAndStoresTheDefaultNameAndATypedNameIsKept)
{
    EXPECT_FALSE(Runtime().Store().HasKey("Nickname"));
    StartGame();
    Frame();
    EXPECT_TRUE(std::regex_match(Field().Text(), std::regex("Player[0-9]{5,6}"))) << Field().Text();
    EXPECT_EQ(Runtime().Store().GetString("Nickname", ""), Field().Text());

    // Typed through the field and confirmed with Enter.
    Field().SetText("");
    const glm::vec2 centre = Centre(*Field().GetComponent<Engine::RectTransform>());
    m_Script->SetPointer(true, centre);
    Frame();
    m_Script->SetPointer(false, centre);
    Frame();
    ASSERT_TRUE(Field().IsEditing());
    m_Script->TypeText("Ана");
    Frame();
    m_Script->TapKey(Engine::Key::Enter);
    Frame();
    EXPECT_EQ(FrameworkData::Nickname(), "Ана");
    // An invisible character typed in is seen at once and refused at the end.
    m_Script->SetPointer(true, centre);
    Frame();
    m_Script->SetPointer(false, centre);
    Frame();
    m_Script->TypeText("\u200B");
    Frame();
    EXPECT_FALSE(Input().ShownReason().empty());
    m_Script->TapKey(Engine::Key::Enter);
    Frame();
    EXPECT_EQ(FrameworkData::Nickname(), "Ана");
    EXPECT_EQ(Field().Text(), "Ана");
    EXPECT_FALSE(Input().ShownReason().empty());
}

TEST_F(UINicknameInputTest, TheMatchListsThePlayerUnderTheSavedNickname)
{
    FrameworkData::SetNickname("Lava Lord");
    StartGame();
    ASSERT_TRUE(StartGameAndWait());
    const auto* player = PlayerCharacter::Local()->GetComponent<Framework::Character::FrameworkCharacter>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->FakeNickname().Nickname(), "Lava Lord");
}

} // namespace
