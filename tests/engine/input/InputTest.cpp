// The input system: edges latched per frame, sources that add up, the binding table as data.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// The three answers for one button in one frame. Down and Up are true only in the frame of the
// change, while Held lasts from press to release.
struct Edges
{
    bool Held;
    bool Down;
    bool Up;
};

Edges Read(const Input& input, const char* name)
{
    return {input.GetButton(name), input.GetButtonDown(name), input.GetButtonUp(name)};
}

TEST(InputTest, ScriptedButtonEdgesLastExactlyTheirFrame)
{
    Runtime runtime;
    Input& input = runtime.AddSystem<Input>();
    ScriptedInput& script = input.AddScripted();

    struct Step
    {
        const char* Action;
        Edges Expected;
    };
    // One row is one frame. A press holds until its release, while a tap needs no release: it is
    // held for one frame and gives its Up edge in the next.
    const Step steps[] = {
        {"", {false, false, false}},
        {"press", {true, true, false}},
        {"", {true, false, false}},
        {"", {true, false, false}},
        {"release", {false, false, true}},
        {"", {false, false, false}},
        {"tap", {true, true, false}},
        {"", {false, false, true}},
        {"", {false, false, false}},
    };
    int frame = 0;
    for (const Step& step : steps)
    {
        // Copied into a std::string so that == compares the text and not the pointers.
        std::string action = step.Action;
        if (action == "press")
        {
            script.Press("Jump");
        }
        else if (action == "release")
        {
            script.Release("Jump");
        }
        else if (action == "tap")
        {
            script.Tap("Jump");
        }
        // The action is given before the frame runs, so its edge belongs to this frame and is read
        // right after it.
        runtime.RunFrame(1.0 / 60.0);
        Edges edges = Read(input, "Jump");
        EXPECT_EQ(edges.Held, step.Expected.Held) << "frame " << frame;
        EXPECT_EQ(edges.Down, step.Expected.Down) << "frame " << frame;
        EXPECT_EQ(edges.Up, step.Expected.Up) << "frame " << frame;
        // Reading again in the same frame gives the same answer: edges are latched.
        EXPECT_EQ(input.GetButtonDown("Jump"), step.Expected.Down);
        ++frame;
    }
}

TEST(InputTest, KeyEdgesAndBoundKeysFeedNamedValues)
{
    // No runtime here: the test calls Poll itself, and each call stands for one frame.
    Input input;
    ScriptedInput& script = input.AddScripted();
    script.PressKey(Key::W);
    script.PressKey(Key::Space);
    input.Poll(1.0f / 60.0f);
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // Nothing changed since the last poll, so the key is still held but its Down edge is gone.
    input.Poll(1.0f / 60.0f);
    EXPECT_TRUE(input.GetKey(Key::W));
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    script.ReleaseKey(Key::W);
    input.Poll(1.0f / 60.0f);
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    // Smoothed axes ease back instead of snapping.
    EXPECT_GT(input.GetAxis("Vertical"), 0.0f);
}

// Each source keeps its own state, and Poll combines them: axes and pointer deltas are summed, and
// a button is held while at least one source holds it.
TEST(InputTest, TwoSourcesAddUpWithoutOverridingEachOther)
{
    Input input;
    ScriptedInput& first = input.AddScripted();
    ScriptedInput& second = input.AddScripted();

    first.SetAxis("Horizontal", 0.6f);
    second.SetAxis("Horizontal", 0.7f);
    first.SetAxis("Mouse X", 2.0f);
    second.SetAxis("Mouse X", 3.0f);
    first.Press("Sprint");
    first.MovePointer({4.0f, 0.0f});
    second.MovePointer({1.0f, 2.0f});
    second.SetPointer(true, {100.0f, 50.0f});
    input.Poll(1.0f / 60.0f);
    // 0.6 + 0.7 = 1.3 is limited to 1. The mouse axis has no such limit, so 2 + 3 stays 5.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f); // movement stays within -1..1
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 5.0f);    // look adds freely
    EXPECT_TRUE(input.GetButtonDown("Sprint"));
    EXPECT_TRUE(input.Pointer().Held);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.Pointer().Delta, glm::vec2(5.0f, 2.0f));
    // Only the second source set a position; the first merely moved the pointer, which adds to the
    // delta.
    EXPECT_EQ(input.Pointer().Position, glm::vec2(100.0f, 50.0f));

    // A second source holding the same button keeps it held while the first lets go: no edge.
    second.Press("Sprint");
    // This poll makes both sources hold the button before the first lets go, so the release falls
    // in a frame of its own.
    input.Poll(1.0f / 60.0f);
    first.Release("Sprint");
    second.SetAxis("Horizontal", -0.2f);
    input.Poll(1.0f / 60.0f);
    EXPECT_TRUE(input.GetButton("Sprint"));
    EXPECT_FALSE(input.GetButtonUp("Sprint"));
    // The first source's 0.6 was not set again but still counts, because axis values last until
    // changed: 0.6 - 0.2 = 0.4.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.4f);
    EXPECT_EQ(input.Pointer().Delta, glm::vec2(0.0f)); // deltas are per frame
}

TEST(InputTest, TheBindingTableCanBeRebound)
{
    Input input;
    ScriptedInput& script = input.AddScripted();
    // A copy: editing it changes nothing until SetBindings hands it back.
    InputBindings bindings = input.Bindings();
    for (ButtonBinding& button : bindings.Buttons)
    {
        if (button.Name == "Jump")
        {
            // Assigns the whole key list instead of adding to it, so Space no longer triggers the
            // button.
            button.Keys = {Key::J};
        }
    }
    input.SetBindings(bindings);
    script.PressKey(Key::Space);
    input.Poll(0.016f);
    EXPECT_FALSE(input.GetButton("Jump"));
    script.PressKey(Key::J);
    input.Poll(0.016f);
    // Space is still held from the poll before. The Down edge appears only because that key no
    // longer counts for the button.
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // Names missing from the table read as not held and as 0 instead of failing.
    EXPECT_FALSE(input.GetButton("Unbound name"));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Unbound name"), 0.0f);
}

} // namespace

namespace
{

// The autopilot's script sits beside the mouse: it must not pull an unpressed pointer to (0, 0).
TEST(InputTest, AScriptThatNeverTouchedThePointerLeavesTheOtherSourcesPointer)
{
    Engine::Runtime runtime;
    Engine::Input& input = runtime.AddSystem<Engine::Input>();
    Engine::ScriptedInput& mouse = input.AddScripted();
    // Added after the mouse and never given a pointer, so taking the last source's position
    // regardless would yield (0, 0).
    input.AddScripted();
    // Not held, yet the position must still come through, as when a mouse hovers without a click.
    mouse.SetPointer(false, {100.0f, 200.0f});
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(input.Pointer().Position, glm::vec2(100.0f, 200.0f));
}

} // namespace
