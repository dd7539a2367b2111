// The bubble over a speaker's head: the greedy wrap, the bubble's size for lines and stickers, the
// 2.5 s it stays (a new message starting it again), and turning to the camera.

#include "support/GameFixture.h"

#include "controller/Events/Events.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Chatting/ChatBubble.h"
#include "framework/Chatting/ChatBubbleHolder.h"
#include "framework/Chatting/ChatMessage.h"
#include "framework/Chatting/ChatSticker.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace
{

using Framework::Chatting::ChatBubble;
using Framework::Chatting::ChatBubbleHolder;
using Framework::Chatting::ChatMessage;

// The wrap and scale tests call static functions of ChatBubble and ChatBubbleHolder with plain
// values and need no scene. The fixture tests raise a chat event on a speaker object, which
// reaches the bubble of the holder attached to it, and then read the bubble's text, sticker,
// background and size. What a message shows is checked right after the event, while hiding and
// turning are checked after frames have run.
TEST(ChatBubbleWrapTest, WordsFillLinesOfEighteenCharactersAndLongWordsStayWhole)
{
    // "Que tengas un buen" is exactly 18 characters, so it fills a line and the next word moves
    // down. The 20-letter word is over the limit but is not split here; it gets a line to itself.
    // Double spaces inside a line are kept.
    const struct
    {
        const char* Text;
        const char* Wrapped;
    } cases[] = {
        {"Hey", "Hey"},
        {"Where are you from", "Where are you from"},
        {"Que tengas un buen día", "Que tengas un buen\ndía"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"hi abcdefghijklmnopqrst yo", "hi\nabcdefghijklmnopqrst\nyo"},
        {"a  b", "a  b"},
        {"", ""},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(ChatBubble::WrapText(test.Text, ChatBubble::MaxLineLength), test.Wrapped) << test.Text;
    }
    // Characters, not bytes: eighteen of them in any script fit one line.
    EXPECT_EQ(ChatBubble::WrapText("привет как дела ok", 18), "привет как дела ok");
}

TEST(ChatBubbleWrapTest, AnEndlessWordIsCutAndAnEndlessLineEndsInAnEllipsis)
{
    // The second argument decides whether a word is cut and the third how long the pieces are.
    // Forty letters become 18 + 18 + 4, joined by spaces so that the wrap can break between them,
    // while a word of 20 is longer than a piece but still left whole.
    const std::string word(40, 'a');
    EXPECT_EQ(ChatBubble::BreakLongWords("x " + word, ChatBubble::MaxWordLength, 18),
              "x " + std::string(18, 'a') + " " + std::string(18, 'a') + " aaaa");
    EXPECT_EQ(ChatBubble::BreakLongWords(std::string(20, 'b'), ChatBubble::MaxWordLength, 18), std::string(20, 'b'));
    EXPECT_EQ(ChatBubble::LimitLines("1\n2\n3", 3), "1\n2\n3");
    // The fourth line is dropped and the ellipsis, three bytes in UTF-8, is put at the end of the
    // third. Exactly three lines stay as they are.
    EXPECT_EQ(ChatBubble::LimitLines("1\n2\n3\n4", 3), "1\n2\n3\xE2\x80\xA6");
}

class ChatBubbleTest : public Tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Engine::SceneObject& eye = Engine::SceneObject::Create("Camera");
        m_Camera = &eye.AddComponent<Engine::Camera>();
        m_Camera->SetMain(true);
        m_Camera->GetTransform().SetPosition({0.0f, 1.0f, 6.0f});
        m_Speaker = &Engine::SceneObject::Create("Speaker");
        m_Holder = &ChatBubbleHolder::Attach(*m_Speaker, 2.5f);
        m_Bubble = m_Holder->Bubble();
    }

    // The message is a local passed by address, so handlers can use the pointer only until Execute
    // returns.
    void Say(const std::string& text)
    {
        ChatMessage message("Bot", text);
        Kitbase::EventHandler::Execute(*m_Speaker, Events::OnFakeChatMessage, &message);
    }

    bool Shown() const { return m_Bubble->Owner().ActiveInHierarchy(); }

    // Runs whole frames until the clock has reached the target, so it can overshoot by up to a
    // frame. Tests that use it keep their checks well away from the exact moment.
    void RunFor(float seconds)
    {
        const float until = Engine::Time::Now() + seconds;
        while (Engine::Time::Now() < until)
        {
            Frame();
        }
    }

    Engine::Camera* m_Camera = nullptr;
    Engine::SceneObject* m_Speaker = nullptr;
    ChatBubbleHolder* m_Holder = nullptr;
    ChatBubble* m_Bubble = nullptr;
};

TEST_F(ChatBubbleTest, ALineIsWrappedIntoABubbleSizedToIt)
{
    Frame();
    EXPECT_FALSE(Shown());
    const struct
    {
        const char* Text;
        const char* Shown;
        // One line gives 1.1, and each further line adds LineHeight: the two-line case is 1.1 +
        // 0.4 = 1.5.
        float Height;
    } cases[] = {
        {"Hey", "Hey", 1.1f},
        {"Where are you from", "Where are you from", 1.1f},
        {"Que tengas un buen día", "Que tengas un buen\ndía", 1.5f},
    };
    for (const auto& test : cases)
    {
        // No frame runs between the message and the checks, so the bubble must be wrapped, sized
        // and shown within the event itself.
        Say(test.Text);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(m_Bubble->Text()->Text(), test.Shown);
        EXPECT_TRUE(m_Bubble->Text()->Owner().ActiveSelf());
        EXPECT_TRUE(m_Bubble->Background()->Enabled());
        EXPECT_FALSE(m_Bubble->Sticker()->Enabled());
        EXPECT_NEAR(m_Bubble->BubbleSize().y, test.Height, 1e-4f) << test.Text;
        EXPECT_GE(m_Bubble->BubbleSize().x, 1.0f);
    }
    // The long line's bubble is as wide as its widest line and more.
    EXPECT_NEAR(m_Bubble->BubbleSize().x, m_Bubble->GetWidth(m_Bubble->Text()->Text()) + 0.3f, 1e-4f);
    EXPECT_GT(m_Bubble->BubbleSize().x, 1.5f);

    // No line, however long, makes a bubble of more than MaxLines lines of MaxLineLength.
    Say(std::string(300, 'w') + " " + std::string(500, 'z'));
    const std::string& shown = m_Bubble->Text()->Text();
    // Cut into pieces of 18, the two words would need 17 + 28 = 45 lines, so the limit on lines is
    // what decides the height here.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), ChatBubble::MaxLines - 1);
    EXPECT_EQ(shown.substr(0, 19), std::string(18, 'w') + "\n");
    EXPECT_NEAR(m_Bubble->BubbleSize().y, (ChatBubble::MaxLines - 1) * ChatBubble::LineHeight + 1.1f, 1e-4f);
}

TEST_F(ChatBubbleTest, AStickerHasNoBackgroundAndAMissingOneIsShownAsTheLineTyped)
{
    Say(":Laugh:");
    const auto* laugh = Runtime().GetResources().Load<Framework::Chatting::ChatSticker>("ChatStickers/Laugh");
    ASSERT_TRUE(laugh && laugh->Picture());
    EXPECT_TRUE(m_Bubble->Sticker()->Enabled());
    EXPECT_EQ(m_Bubble->Sticker()->GetSprite(), laugh->Picture());
    EXPECT_FALSE(m_Bubble->Background()->Enabled());
    EXPECT_FALSE(m_Bubble->Text()->Owner().ActiveSelf());
    // A sticker's bubble follows the picture's own size plus a small margin, instead of the
    // line-based height used for text.
    const glm::vec2 picture = laugh->Picture()->UnitSize();
    EXPECT_NEAR(m_Bubble->BubbleSize().x, picture.x + 0.3f, 1e-4f);
    EXPECT_NEAR(m_Bubble->BubbleSize().y, picture.y + 0.1f, 1e-4f);

    // Sent straight after a real sticker, so this also shows that the sticker picture is switched
    // off again when text follows it.
    Say(":NoSuchSticker:");
    EXPECT_FALSE(m_Bubble->Sticker()->Enabled());
    EXPECT_EQ(m_Bubble->Text()->Text(), ":NoSuchSticker:");
}

TEST_F(ChatBubbleTest, ABubbleStaysTwoAndAHalfSecondsAfterTheLastMessage)
{
    Frame();
    Say("first");
    RunFor(1.5f);
    EXPECT_TRUE(Shown());
    Say("second");
    RunFor(1.9f);
    // 3.4 s after the first message, 1.9 s after the second.
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_Bubble->Text()->Text(), "second");
    // This makes 2.6 s since the second message, just past the 2.5 s it stays.
    RunFor(0.7f);
    EXPECT_FALSE(Shown());
}

TEST_F(ChatBubbleTest, TheHolderTurnsToTheCameraAboutTheVerticalAxisOnly)
{
    Say("look");
    // The speaker stands at the origin in the horizontal plane, so the camera's position without
    // its height is the direction to face: (4, 30, 3) becomes (0.8, 0, 0.6). The heights of 30 and
    // -10 would tilt the holder strongly if they were not ignored.
    for (const glm::vec3& camera : {glm::vec3(4.0f, 30.0f, 3.0f), glm::vec3(-3.0f, -10.0f, 0.5f)})
    {
        m_Camera->GetTransform().SetPosition(camera);
        Frame();
        const Engine::Transform& holder = m_Holder->GetTransform();
        const glm::vec3 level = glm::normalize(glm::vec3(camera.x, 0.0f, camera.z));
        EXPECT_NEAR(glm::dot(holder.Forward(), level), 1.0f, 1e-4f);
        EXPECT_NEAR(holder.Forward().y, 0.0f, 1e-5f);
    }
}

TEST(ChatBubbleScaleTest, NearBubblesShrinkAndFarOnesGrowWithinLimits)
{
    // The scale is 1 at a distance of 10. Going 6 nearer takes off a half, but it takes 8 farther
    // to add a half, so the three middle cases do not lie on one straight line. The first and last
    // distances land on the limits.
    const struct
    {
        float Distance;
        float Scale;
    } cases[] = {{0.5f, ChatBubbleHolder::MinimumScale}, {4.0f, 0.5f}, {10.0f, 1.0f}, {18.0f, 1.5f}, {100.0f, ChatBubbleHolder::MaximumScale}};
    for (const auto& test : cases)
    {
        EXPECT_NEAR(ChatBubbleHolder::ScaleAt(test.Distance), test.Scale, 1e-5f) << test.Distance;
    }
}

} // namespace
