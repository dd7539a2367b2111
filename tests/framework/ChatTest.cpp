// The chat: sticker codes, the sticker assets, the fake chat's choice between a sticker and a line,
// its silence while no match runs, and the headless chat log.

#include "support/GameFixture.h"

#include "app/ChatLogPrinter.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Events/Events.h"
#include "engine/support/ScopedTempDir.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Chatting/ChatMessage.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/Chatting/FakeChat.h"
#include "framework/Chatting/GlobalChat.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/FrameworkManager.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using Framework::Chatting::ChatMessage;
using Framework::Chatting::ChatSticker;
using Framework::Chatting::FakeChat;
using Framework::Chatting::GlobalChat;

// Every message a chat passes on, and every "OnFakeChatMessage" raised on one object.
class ChatRecorder
{
public:
    // Filled in order of arrival from both sources, so tests can check which came first; the
    // "raised " prefix marks those that came through the object's event.
    std::vector<std::string> Lines;

    void Listen(Framework::Chatting::Chat& chat) { chat.OnMessageReceived().AddListener(Received()); }
    // Passes a newly built action with the same object and method as Listen did, so removal relies
    // on the two comparing equal. Call it before the recorder goes out of scope, because the chat
    // holds a binding to this object and lives longer.
    void Forget(Framework::Chatting::Chat& chat) { chat.OnMessageReceived().RemoveListener(Received()); }
    void Listen(const Engine::SceneObject& speaker)
    {
        Kitbase::EventHandler::Subscribe(speaker, Events::OnFakeChatMessage,
                                         Kitbase::Action<ChatMessage*>::Bind(this, &ChatRecorder::Raised));
    }

private:
    Kitbase::Action<const ChatMessage&> Received()
    {
        return Kitbase::Action<const ChatMessage&>::Bind(this, &ChatRecorder::OnMessage);
    }
    void OnMessage(const ChatMessage& message) { Lines.push_back(message.Sender() + ": " + message.Text()); }
    void Raised(ChatMessage* message)
    {
        Lines.push_back("raised " + message->Sender() + ": " + message->Text());
    }
};

TEST(ChatMessageTest, OnlyTheCodeOfAnExistingStickerIsASticker)
{
    Engine::Runtime runtime;
    runtime.GetResources().Register("ChatStickers/Laugh",
                                    std::make_unique<ChatSticker>("LOL", glm::vec3(1.0f)));
    const ChatSticker* laugh = runtime.GetResources().Load<ChatSticker>("ChatStickers/Laugh");
    // A code needs a colon at both ends, nothing before the first one, and the sticker's name in
    // its exact case. A lone colon and an empty name are plain text.
    const struct
    {
        const char* Text;
        const ChatSticker* Sticker;
    } cases[] = {
        {":", nullptr},      {"::", nullptr},       {":Nope:", nullptr},  {"Laugh", nullptr},
        {":Laugh", nullptr}, {" :Laugh:", nullptr}, {":laugh:", nullptr}, {":Laugh:", laugh},
    };
    for (const auto& test : cases)
    {
        // Starts out as a real sticker, so the null expected in the failing cases proves that
        // TryGetSticker clears its output and does not just leave it alone.
        const ChatSticker* found = laugh;
        EXPECT_EQ(ChatMessage("Me", test.Text).TryGetSticker(found), test.Sticker != nullptr) << test.Text;
        EXPECT_EQ(found, test.Sticker) << test.Text;
    }
    EXPECT_EQ(ChatMessage("Bot", laugh).Text(), ":Laugh:");
    // The cast picks the sticker constructor, which a bare nullptr would not do clearly. A null
    // sticker gives an empty text.
    EXPECT_EQ(ChatMessage("Bot", static_cast<const ChatSticker*>(nullptr)).Text(), "");
}

TEST(ChatStickerTest, AStickerFileNamesItselfAndGivesALabelAndAColour)
{
    const struct
    {
        const char* Body;
        const char* Error;
    } cases[] = {
        {R"("name": "Other", "label": "LOL", "colour": [1, 1, 0])",
         "ChatStickers/Laugh.json: name: \"Other\" differs from the file's name \"Laugh\""},
        {R"("name": "Laugh", "label": "", "colour": [1, 1, 0])",
         "ChatStickers/Laugh.json: label: expected 1 to 16 bytes of text"},
        {R"("name": "Laugh", "label": "LOL", "colour": [1, 2, 0])",
         "ChatStickers/Laugh.json: colour[1]: 2 is outside the allowed range 0 to 1"},
    };
    Tests::ScopedTempDir dir;
    std::filesystem::create_directories(dir / "ChatStickers");
    for (const auto& bad : cases)
    {
        // Each case overwrites the same file. The stream is a temporary that closes at the end of
        // this statement, so the text is on disk before LoadFile reads it.
        std::ofstream(dir / "ChatStickers/Laugh.json") << R"({"type": "ChatSticker", )" << bad.Body << "}";
        Engine::Runtime runtime;
        App::ContentTypes::Register(runtime.GetResources());
        std::vector<std::string> errors;
        EXPECT_FALSE(runtime.GetResources().LoadFile(dir / "ChatStickers/Laugh.json", dir.Path(), errors));
        // The whole list is compared, so each broken file must give exactly one message, with the
        // field and, for the colour, the zero-based index of the bad component.
        EXPECT_EQ(errors, std::vector<std::string>{bad.Error});
    }
}

class ChatTest : public Tests::GameFixture
{
protected:
    // Starts the main scene before asking for the framework instance, and waits for the match
    // before taking its first character. It returns void because the ASSERT macros require that.
    void StartMatch()
    {
        StartMainScene();
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        ASSERT_TRUE(StartGameAndWait());
        m_Player = framework->CurrentMatch()
                       ->Characters()[0]
                       ->GetComponent<Framework::Character::FrameworkCharacter>();
        ASSERT_NE(m_Player, nullptr);
    }

    // Null until StartMatch has run; the character belongs to the match, not to the fixture.
    Framework::Character::FrameworkCharacter* m_Player = nullptr;
};

TEST_F(ChatTest, TheShippedStickersAreGatheredOnceInPathOrder)
{
    const auto& stickers = Framework::FrameworkData::ChatStickers();
    ASSERT_EQ(stickers.size(), 12u);
    EXPECT_EQ(stickers.front()->Path(), "ChatStickers/Angry");
    // The same address both times means that the list is kept, not gathered again on each call.
    EXPECT_EQ(&Framework::FrameworkData::ChatStickers(), &stickers);
    const ChatSticker* found = nullptr;
    // A round trip: the sticker is turned into its code as the message text, and the code is
    // looked up again and must lead to the same asset.
    EXPECT_TRUE(ChatMessage("Bot", stickers.back()).TryGetSticker(found));
    EXPECT_EQ(found, stickers.back());
}

TEST_F(ChatTest, ADrawOfExactlyTheStickerChanceGivesALine)
{
    StartMatch();
    FakeChat* fake = FakeChat::Instance();
    // 0.25 is exact in binary floating point, so the boundary below can be tested without a
    // tolerance.
    ASSERT_EQ(fake->StickerChance(), 0.25f);
    const ChatSticker* sticker = nullptr;
    for (float draw : {0.25f, 0.6f, 1.0f})
    {
        std::optional<ChatMessage> line = fake->GetFakeMessage(*m_Player, draw);
        ASSERT_TRUE(line);
        EXPECT_FALSE(line->TryGetSticker(sticker)) << draw << ": " << line->Text();
        EXPECT_EQ(line->Sender(), m_Player->FakeNickname().Nickname());
    }
    // The second value is the largest float below 0.25. It still gives a sticker while 0.25 itself
    // gives a line, so the comparison with the chance has to be strict.
    for (float draw : {0.0f, std::nextafter(0.25f, 0.0f)})
    {
        std::optional<ChatMessage> message = fake->GetFakeMessage(*m_Player, draw);
        ASSERT_TRUE(message);
        EXPECT_TRUE(message->TryGetSticker(sticker)) << draw << ": " << message->Text();
    }
}

TEST_F(ChatTest, NothingIsPostedWhileNoMatchRuns)
{
    StartMainScene();
    FakeChat* fake = FakeChat::Instance();
    GlobalChat* chat = Runtime().FindObjectOfType<GlobalChat>();
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(fake->GetChat(), chat) << "the main scene's fake chat posts to its global chat";

    Engine::SceneObject& speaker = Engine::SceneObject::Create("Speaker");
    // The character has its component but belongs to no match, which is the state that the calls
    // below must cope with.
    auto& character = speaker.AddComponent<Framework::Character::FrameworkCharacter>();
    ChatRecorder recorder;
    recorder.Listen(*chat);
    recorder.Listen(speaker);
    // Long enough for a few picks of a speaker by the loop.
    RunUntil([] { return false; }, 60 * 30);
    // The loop had 30 s of frames to post by itself; these calls go past its timing and ask
    // directly, once with a speaker outside a match and once with none.
    fake->SendMessageFrom(&character);
    fake->SendMessageFrom(nullptr);
    EXPECT_EQ(fake->GetRandomAgent(), nullptr);
    EXPECT_FALSE(fake->GetFakeChatMessage(character));
    EXPECT_FALSE(fake->GetFakeStickerMessage(character));
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // element, so it is not called on an empty list.
    EXPECT_TRUE(recorder.Lines.empty()) << recorder.Lines.front();
    recorder.Forget(*chat);
}

TEST_F(ChatTest, APostGoesToTheChatAndOverTheSpeakersHead)
{
    StartMatch();
    FakeChat* fake = FakeChat::Instance();
    ChatRecorder recorder;
    recorder.Listen(*fake->GetChat());
    recorder.Listen(m_Player->Owner());
    fake->SendMessageFrom(m_Player);
    // No frame runs after the call, so the two entries come from this one post: first the chat's
    // message, then the event on the speaker with the same sender and text.
    ASSERT_EQ(recorder.Lines.size(), 2u);
    EXPECT_EQ(recorder.Lines[1], "raised " + recorder.Lines[0]);
    recorder.Forget(*fake->GetChat());
}

TEST_F(ChatTest, TheChatLogPrintsOneLinePerMessage)
{
    EXPECT_EQ(App::ChatLogPrinter::Line(12.5, ChatMessage("ShadowHawk", "run to the top")),
              "chat 12.50 ShadowHawk: run to the top");
    // Line breaks and tabs in the sender or the text become spaces, which keeps one message on one
    // line of the log.
    EXPECT_EQ(App::ChatLogPrinter::Line(3.0, ChatMessage("Two\nLines", "a\tb")), "chat 3.00 Two Lines: a b");
    EXPECT_FALSE(App::ChatLogPrinter::Attach(Runtime())) << "no main scene, no chat";

    StartMainScene();
    ASSERT_TRUE(App::ChatLogPrinter::Attach(Runtime()));
    testing::internal::CaptureStdout();
    Runtime().FindObjectOfType<GlobalChat>()->Send(ChatMessage("Dal", ":GG:"));
    // The clock moves with frames and none runs after Send, so the time read here is the one that
    // was printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              App::ChatLogPrinter::Line(Engine::Time::GetClock().NowPrecise(), ChatMessage("Dal", ":GG:")) +
                  "\n");
}

} // namespace
