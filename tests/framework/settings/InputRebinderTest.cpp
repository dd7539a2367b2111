// Rebinding a control: a free key moves to the action, a key another action has swaps with it, keys
// the movement and the menus need are refused with the reason, and Esc cancels, all leaving the
// table consistent.

#include "framework/Settings/InputRebinder.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace
{

using Framework::Settings::InputRebinder;
using Outcome = InputRebinder::Outcome;

// Rebinds controls in a copy of the default table and compares the table with its state before.
// BindKey and BindPad change the table in place and return the outcome, a message for the player
// and, after a swap, the action that gave up its key. Keys run as a table of cases through one
// parameterised test, pad buttons in a test of their own. The lookup here uses what it finds
// without a check, so the action names in the cases must exist in the default table.
const Engine::ButtonBinding& Button(const Engine::InputBindings& bindings, const std::string& name)
{
    return *std::find_if(bindings.Buttons.begin(), bindings.Buttons.end(),
                         [&](const Engine::ButtonBinding& button) { return button.Name == name; });
}

struct KeyCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // are valid there, with no spaces or dashes.
    const char* Name;
    const char* Action;
    Engine::Key Pressed;
    Outcome Expected;
    // Who had the key and what they have afterwards (swaps only).
    const char* Other;
    // Compared in order, and only when Other is set; the other cases leave it empty.
    std::vector<Engine::Key> OtherKeys;
    const char* MessagePart;
};

class KeyRebindTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyRebindTest, LeavesTheTableAsThePlayerExpects)
{
    const KeyCase& c = GetParam();
    Engine::InputBindings bindings = Engine::InputBindings::Defaults();
    // Copied before the call, because BindKey works on bindings itself.
    const Engine::InputBindings before = bindings;
    const InputRebinder::Result result = InputRebinder::BindKey(bindings, c.Action, c.Pressed);
    EXPECT_EQ(result.What, c.Expected);
    EXPECT_NE(result.Message.find(c.MessagePart), std::string::npos) << result.Message;
    if (c.Expected == Outcome::Bound || c.Expected == Outcome::Swapped)
    {
        // The pressed key replaces the action's whole list and is not added to it.
        EXPECT_EQ(Button(bindings, c.Action).Keys, std::vector<Engine::Key>{c.Pressed});
    }
    else
    {
        EXPECT_EQ(Button(bindings, c.Action).Keys, Button(before, c.Action).Keys);
    }
    if (c.Other)
    {
        EXPECT_EQ(result.Other, c.Other);
        EXPECT_EQ(Button(bindings, c.Other).Keys, c.OtherKeys);
    }
    // However it went, no key does two things.
    std::vector<Engine::Key> all;
    for (const Engine::ButtonBinding& button : bindings.Buttons)
    {
        all.insert(all.end(), button.Keys.begin(), button.Keys.end());
    }
    std::sort(all.begin(), all.end());
    // Sorting puts equal keys side by side, so finding no equal neighbours proves that each key
    // occurs once in the whole table, within an action as well as between two.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// In TakenKeySwaps, Jump gets E and Interact is left with Space, Jump's old key. In
// OneOfSeveralKeys, Crouch gives up LeftCtrl alone and ends with C, F and RightCtrl. Pressing the
// key an action already has counts as Bound, not as a swap with itself.
INSTANTIATE_TEST_SUITE_P(
    Rebind, KeyRebindTest,
    ::testing::Values(
        KeyCase{"FreeKey", "Jump", Engine::Key::J, Outcome::Bound, nullptr, {}, "J now Jump"},
        KeyCase{"TakenKeySwaps", "Jump", Engine::Key::E, Outcome::Swapped, "Interact", {Engine::Key::Space}, "took"},
        KeyCase{"OneOfSeveralKeys", "Push", Engine::Key::LeftCtrl, Outcome::Swapped, "Crouch",
                {Engine::Key::C, Engine::Key::F, Engine::Key::RightCtrl}, "Crouch took"},
        KeyCase{"OwnKeyAgain", "Jump", Engine::Key::Space, Outcome::Bound, nullptr, {}, "Space now Jump"},
        KeyCase{"MovementKey", "Jump", Engine::Key::W, Outcome::Refused, nullptr, {}, "W is kept for moving"},
        KeyCase{"ArrowKey", "PowerUp3", Engine::Key::Left, Outcome::Refused, nullptr, {}, "kept for moving"},
        KeyCase{"MenuKey", "Jump", Engine::Key::Enter, Outcome::Refused, nullptr, {}, "kept for the menus"},
        KeyCase{"EscCancels", "Jump", Engine::Key::Escape, Outcome::Cancelled, nullptr, {}, "Kept as it was"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

TEST(PadRebindTest, ATakenButtonSwapsAndStartStaysForPausing)
{
    Engine::InputBindings bindings = Engine::InputBindings::Defaults();
    InputRebinder::Result swap = InputRebinder::BindPad(bindings, "Jump", Engine::GamepadButton::North);
    EXPECT_EQ(swap.What, Outcome::Swapped);
    EXPECT_EQ(swap.Other, "PowerUp5");
    EXPECT_EQ(Button(bindings, "Jump").Pad, std::vector<Engine::GamepadButton>{Engine::GamepadButton::North});
    EXPECT_EQ(Button(bindings, "PowerUp5").Pad, std::vector<Engine::GamepadButton>{Engine::GamepadButton::South});

    // Taken after the swap, so the refused Start must leave Jump on North and not put it back on
    // its default.
    const Engine::InputBindings before = bindings;
    InputRebinder::Result start = InputRebinder::BindPad(bindings, "Jump", Engine::GamepadButton::Start);
    EXPECT_EQ(start.What, Outcome::Refused);
    EXPECT_EQ(start.Message, "Start is kept for pausing");
    EXPECT_EQ(Button(bindings, "Jump").Pad, Button(before, "Jump").Pad);
}

} // namespace
