// The on-screen touch controls: a finger brings them, and they feed the player's named input (the
// stick its axes as far as it is pulled, the buttons theirs while pressed, the look area the look
// axes while dragged).

#include "framework/ui/UIScreensFixture.h"

#include "engine/input/Input.h"
#include "framework/UI/Input/UITouchControls.h"

namespace
{

// Plays on the on-screen controls with a scripted pointer and reads the result from the engine's
// named input, the same axes and buttons that the game asks for. SetUp starts the game, turns the
// input screen on and forces the controls to show, so the tests can press at once. They find a
// widget's rectangle with Box, press or drag inside it, and let a frame or two pass before
// reading. The test of how a finger brings the controls uses the plain fixture, because here they
// are already forced on.
class UITouchControlsTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        StartGame();
        Framework::UIManager::Instance()->Input()->SetActive(true);
        Find<Framework::UI::UITouchControls>()->SetAlwaysShown(true);
        // A frame with the controls shown, before a test measures them.
        Frame();
    }

    glm::vec4 Box(const char* name)
    {
        Engine::Transform* found = Framework::UIManager::Instance()->Input()->GetTransform().FindDeep(name);
        return found->Owner().GetComponent<Engine::RectTransform>()->WorldRect();
    }

    // Holds the pointer at from, then drags it to to over a few frames.
    void Drag(const glm::vec2& from, const glm::vec2& to)
    {
        m_Script->SetPointer(true, from);
        Frame();
        // Moves a quarter of the way each frame and leaves the pointer pressed at the end, so the
        // caller has to release it.
        for (int step = 1; step <= 4; ++step)
        {
            m_Script->SetPointer(true, from + (to - from) * (static_cast<float>(step) / 4.0f));
            Frame();
        }
    }

    const Engine::Input& In() const { return *Engine::Input::Find(); }
};

using UITouchControlsShownTest = Tests::UIScreensFixture;

TEST_F(UITouchControlsShownTest, AFingerOnTheScreenBringsTheControls)
{
    StartGame();
    auto* touch = Find<Framework::UI::UITouchControls>();
    m_Script->SetPointer(true, {5.0f, 5.0f});
    Frame();
    m_Script->SetPointer(false, {5.0f, 5.0f});
    Frame();
    EXPECT_FALSE(touch->AlwaysShown()) << "a mouse click is no finger";
    // The third argument makes this press a finger; the same press without it left the controls
    // off.
    m_Script->SetPointer(true, {5.0f, 5.0f}, true);
    Frame();
    EXPECT_TRUE(touch->AlwaysShown());
}

// Pulls are given in stick radii, half the stick's width. Half a radius gives an axis of 0.5, and
// a pull of three radii to the left is held at -1.
TEST_F(UITouchControlsTest, TheStickRunsThePlayerAsFarAsItIsPulled)
{
    const glm::vec4 stick = Box("Stick");
    const glm::vec2 middle(stick.x + stick.z * 0.5f, stick.y + stick.w * 0.5f);
    struct Case
    {
        glm::vec2 Pull; // in stick radii
        glm::vec2 Axes;
    };
    for (const Case& c : {Case{{1.0f, 0.0f}, {1.0f, 0.0f}}, Case{{0.0f, 0.5f}, {0.0f, 0.5f}},
                          Case{{-3.0f, 0.0f}, {-1.0f, 0.0f}}})
    {
        SCOPED_TRACE(c.Pull.x);
        Drag(middle, middle + c.Pull * (stick.z * 0.5f));
        Frame();
        EXPECT_NEAR(In().GetAxisRaw("Horizontal"), c.Axes.x, 0.02f);
        EXPECT_NEAR(In().GetAxisRaw("Vertical"), c.Axes.y, 0.02f);
        m_Script->SetPointer(false, middle);
        Frame();
        Frame();
        EXPECT_EQ(In().GetAxisRaw("Horizontal"), 0.0f) << "letting go stops";
    }
}

TEST_F(UITouchControlsTest, ButtonsHoldTheirInputAndTheLookAreaTurns)
{
    // Each name serves twice, as the widget to press and as the input button it must hold down.
    for (const char* name : {"Jump", "Crouch", "Sprint", "Push"})
    {
        SCOPED_TRACE(name);
        const glm::vec4 box = Box(name);
        const glm::vec2 middle(box.x + box.z * 0.5f, box.y + box.w * 0.5f);
        m_Script->SetPointer(true, middle);
        Frame();
        Frame();
        EXPECT_TRUE(In().GetButton(name));
        m_Script->SetPointer(false, middle);
        Frame();
        Frame();
        EXPECT_FALSE(In().GetButton(name));
    }

    const glm::vec4 look = Box("LookArea");
    // Starts 30% of the way across, which leaves room to the right for the drag of 10 * 20 = 200
    // pixels.
    const glm::vec2 start(look.x + look.z * 0.3f, look.y + look.w * 0.8f);
    m_Script->SetPointer(true, start);
    Frame();
    float turned = 0.0f;
    for (int step = 1; step <= 10; ++step)
    {
        m_Script->SetPointer(true, start + glm::vec2(20.0f * step, 0.0f));
        Frame();
        // The axis holds the movement of the current frame only, so it is summed over the drag;
        // once the pointer is released it must read exactly zero.
        turned += In().GetAxisRaw("Mouse X");
    }
    EXPECT_GT(turned, 0.0f) << "dragging right turns right";
    m_Script->SetPointer(false, start);
    Frame();
    Frame();
    EXPECT_EQ(In().GetAxisRaw("Mouse X"), 0.0f);
}

} // namespace
