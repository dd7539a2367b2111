// The match screen's chat window: rows and the new-message marker, the player's lines and stickers
// as "You" (also in a bubble over the player), typing without moving, the row limit, the sticker
// panel, emptying at a new match, and a bot's line in a match allocating nothing.

#include "framework/ui/UIScreensFixture.h"

#include "AllocationCounter.h"

#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/Events.h"
#include "controller/Events/GameFinish.h"
#include "kitbase/Events/EventHandler.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "framework/Chatting/Chat.h"
#include "framework/Core/GameMatch.h"
#include "framework/Chatting/ChatBubble.h"
#include "framework/Chatting/ChatBubbleHolder.h"
#include "framework/Chatting/ChatMessage.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/UI/Chat/UIChat.h"
#include "framework/UI/Chat/UIChatMessage.h"
#include "framework/UI/Chat/UIChatStickerPanel.h"
#include "framework/UI/Chat/UIChatStickerPanelItem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"

#include <gtest/gtest.h>

namespace
{

using Framework::Chatting::ChatMessage;
using Framework::UI::UIChat;
using Framework::UI::UIChatMessage;

class UIChatTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        // A sticker whose picture is gone from the content.
        Runtime().GetResources().Register("ChatStickers/Ghost",
                                          std::make_unique<Framework::Chatting::ChatSticker>("Boo", glm::vec3(1.0f)));
        StartGame();
        ASSERT_TRUE(StartGameAndWait());
        Frame();
        m_Chat = Find<UIChat>();
        ASSERT_TRUE(m_Chat && m_Chat->GetChat());
        ASSERT_TRUE(m_Chat->Owner().ActiveInHierarchy());
    }

    void Post(const std::string& sender, const std::string& text) { m_Chat->GetChat()->Send(ChatMessage(sender, text)); }

    std::string RowText(int index) const
    {
        const UIChatMessage* row = m_Chat->Row(index);
        return row ? row->MessageText()->Text() : "(none)";
    }

    Engine::UIButton& Button(std::string_view name) { return *ButtonNamed(*m_Chat, name); }

    Framework::Chatting::ChatBubble& PlayerBubble()
    {
        return *PlayerCharacter::Local()->Owner().GetComponentInChildren<Framework::Chatting::ChatBubbleHolder>()->Bubble();
    }

    UIChat* m_Chat = nullptr;
};

TEST_F(UIChatTest, AMessageWhileClosedShowsTheMarkerAndOpeningHidesItAtTheNewestRow)
{
    EXPECT_FALSE(m_Chat->IsShowed());
    EXPECT_FALSE(m_Chat->IsNewMessageIconActive());
    Post("Bot", "hello <b>all");
    Post("Bot", ":Laugh:");
    EXPECT_TRUE(m_Chat->IsNewMessageIconActive());
    ASSERT_EQ(m_Chat->RowCount(), 2);
    EXPECT_EQ(RowText(0), "<b><color=#FF0000>Bot</color></b>: hello <\xE2\x80\x8B" "b>all");
    // A sticker row: the name, then the picture.
    EXPECT_EQ(RowText(1), "<b><color=#FF0000>Bot</color></b>: ");
    EXPECT_TRUE(m_Chat->Row(1)->MessageImage()->Owner().ActiveSelf());

    Click(Button("ChatButton"));
    EXPECT_TRUE(m_Chat->IsShowed());
    EXPECT_FALSE(m_Chat->IsNewMessageIconActive());
    Post("Bot", "again");
    EXPECT_FALSE(m_Chat->IsNewMessageIconActive());
    EXPECT_EQ(m_Chat->RowCount(), 3);
}

TEST_F(UIChatTest, ABotsLineInAMatchTakesAFreshRowAndItsBubbleWithoutAllocating)
{
    // The glyphs of the measured line are in the atlas already, from an earlier line and bubble.
    Post("Bot", "up there you see");
    PlayerBubble().Owner().SetActive(true);
    PlayerBubble().Initialize(ChatMessage("You", "up there you see"));
    Engine::SceneObject* bot = nullptr;
    for (const auto& entry : Framework::FrameworkManager::Instance()->CurrentMatch()->Characters())
    {
        if (entry && entry.Get() != PlayerCharacter::Local())
        {
            bot = &entry->Owner();
            break;
        }
    }
    ASSERT_TRUE(bot);
    Framework::Chatting::ChatBubble* bubble =
        bot->GetComponentInChildren<Framework::Chatting::ChatBubbleHolder>(true)->Bubble();

    // As the bots' chat posts a line: on the channel, then over the bot's head.
    ChatMessage line("Bot", "see you up there");
    AllocationCounter::Scope scope;
    m_Chat->GetChat()->Send(line);
    Kitbase::EventHandler::Execute(*bot, Events::OnFakeChatMessage, &line);
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_TRUE(bubble->Owner().ActiveInHierarchy());
    EXPECT_EQ(RowText(1), "<b><color=#FF0000>Bot</color></b>: see you up there");
    EXPECT_EQ(bubble->Text()->Text(), "see you up there");
}

TEST_F(UIChatTest, TheKeyboardOpensTypesAndSendsAsYouWithoutMovingThePlayer)
{
    Engine::Input& input = *Engine::Input::Find();
    m_Script->TapKey(Engine::Key::T);
    Frame();
    Frame();
    Engine::UIInputField* field = m_Chat->InputField();
    ASSERT_TRUE(field->IsEditing());
    EXPECT_TRUE(m_Chat->IsShowed());

    // Held while typing, the forward key types rather than walks.
    m_Script->PressKey(Engine::Key::W);
    m_Script->TypeText("hi there");
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    m_Script->ReleaseKey(Engine::Key::W);
    EXPECT_EQ(field->Text(), "hi there");

    m_Script->TapKey(Engine::Key::Enter);
    Frame();
    ASSERT_EQ(m_Chat->RowCount(), 1);
    EXPECT_EQ(RowText(0), "<b><color=#FF0000>You</color></b>: hi there");
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(field->IsEditing());
    // The player says it over their own head too.
    EXPECT_TRUE(PlayerBubble().Owner().ActiveInHierarchy());
    EXPECT_EQ(PlayerBubble().Text()->Text(), "hi there");
    // Out of the field, keys play again.
    m_Script->PressKey(Engine::Key::W);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    m_Script->ReleaseKey(Engine::Key::W);
}

TEST_F(UIChatTest, TheKeysDoNotOpenTheChatUnderTheFinishWindow)
{
    Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Win);
    Frame();
    ASSERT_TRUE(m_Chat->Owner().ActiveInHierarchy());
    m_Script->TapKey(Engine::Key::T);
    Frame();
    Frame();
    EXPECT_FALSE(m_Chat->IsShowed());
    EXPECT_FALSE(m_Chat->InputField()->IsEditing());
}

TEST_F(UIChatTest, ABlankLineIsKeptUnsentAndEscDropsTheLineAndCloses)
{
    m_Chat->OpenForTyping();
    Frame();
    Engine::UIInputField* field = m_Chat->InputField();
    ASSERT_TRUE(field->IsEditing());
    m_Script->TypeText("   ");
    Frame();
    Click(Button("Send"));
    EXPECT_EQ(m_Chat->RowCount(), 0);
    EXPECT_EQ(field->Text(), "   ");

    // Tapping elsewhere ends the edit, which sends what was typed.
    m_Chat->OpenForTyping();
    Frame();
    field->SetText("");
    m_Script->TypeText("gg");
    Frame();
    Engine::UIEventSystem::Get().SetSelected(nullptr);
    ASSERT_EQ(m_Chat->RowCount(), 1);
    EXPECT_EQ(RowText(0), "<b><color=#FF0000>You</color></b>: gg");

    m_Chat->OpenForTyping();
    Frame();
    field->SetText("never mind");
    m_Script->TapKey(Engine::Key::Escape);
    Frame();
    EXPECT_EQ(m_Chat->RowCount(), 1);
    EXPECT_FALSE(m_Chat->IsShowed());
    EXPECT_EQ(field->Text(), "");
    // Esc went to the field, not to leaving the match.
    EXPECT_TRUE(MatchUnderWay());
}

TEST_F(UIChatTest, ALineOfAnyLengthWrapsInsideItsRow)
{
    Click(Button("ChatButton"));
    Post("Bot", std::string(300, 'w') + " and " + std::string(40, 'x'));
    Frame();
    Engine::UIText& text = *m_Chat->Row(0)->MessageText();
    const float width = text.Rect()->Rect().z;
    ASSERT_GT(width, 100.0f);
    const auto& lines = text.Layout().Shaped().Lines();
    EXPECT_GT(lines.size(), 3u);
    for (const Engine::TextLine& line : lines)
    {
        EXPECT_LE(line.Width, width + 0.5f);
    }
}

TEST_F(UIChatTest, OnlyTheLastRowsAreKeptAndANewMatchEmptiesTheList)
{
    const int sent = UIChat::MaxRows + 50;
    for (int i = 0; i < sent; ++i)
    {
        Post("Bot", "line " + std::to_string(i));
    }
    ASSERT_EQ(m_Chat->RowCount(), UIChat::MaxRows);
    EXPECT_EQ(RowText(0), "<b><color=#FF0000>Bot</color></b>: line 50");
    EXPECT_EQ(RowText(UIChat::MaxRows - 1), "<b><color=#FF0000>Bot</color></b>: line " + std::to_string(sent - 1));
    // The rows are reused, never more of them than the limit, in the content in the shown order.
    const Engine::Transform& content = *m_Chat->Row(0)->GetTransform().Parent();
    EXPECT_EQ(content.ChildCount(), UIChat::MaxRows);
    EXPECT_EQ(m_Chat->Row(UIChat::MaxRows - 1)->GetTransform().SiblingIndex(), UIChat::MaxRows - 1);

    Framework::FrameworkManager::Instance()->Restart();
    ASSERT_TRUE(RunUntil([this] { return m_Chat->RowCount() == 0 && MatchUnderWay(); }));
    Post("Bot", "fresh");
    EXPECT_EQ(m_Chat->RowCount(), 1);
    EXPECT_EQ(RowText(0), "<b><color=#FF0000>Bot</color></b>: fresh");
}

TEST_F(UIChatTest, TheStickerPanelSendsStickersSkipsThoseWithoutAPictureAndTakesTurnsWithTheWindow)
{
    Framework::UI::UIChatStickerPanel* panel = m_Chat->StickerPanel();
    ASSERT_TRUE(panel);
    // Twelve stickers ship with pictures; the ghost has none.
    ASSERT_EQ(panel->Items().size(), 12u);
    for (const auto& item : panel->Items())
    {
        EXPECT_NE(item->Sticker()->Name(), "Ghost");
    }

    Click(Button("ChatButton"));
    EXPECT_TRUE(m_Chat->IsShowed());
    Click(Button("StickerButton"));
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(m_Chat->IsShowed());

    Click(*panel->Items()[0]->Button());
    EXPECT_TRUE(panel->IsShown());
    ASSERT_EQ(m_Chat->RowCount(), 1);
    EXPECT_EQ(m_Chat->Row(0)->Message().Text(), ":" + panel->Items()[0]->Sticker()->Name() + ":");
    EXPECT_TRUE(m_Chat->Row(0)->MessageImage()->Owner().ActiveSelf());
    EXPECT_TRUE(PlayerBubble().Sticker()->Enabled());

    Click(Button("ChatButton"));
    EXPECT_TRUE(m_Chat->IsShowed());
    EXPECT_FALSE(panel->IsShown());
    // A message naming the picture-less sticker shows its label.
    Post("Bot", ":Ghost:");
    EXPECT_EQ(RowText(1), "<b><color=#FF0000>Bot</color></b>: Boo");
}

} // namespace
