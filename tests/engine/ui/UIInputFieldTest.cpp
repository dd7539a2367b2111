// Text fields: the length limit counts characters, the filter and control characters are refused,
// the caret and the selection edit as keys do, an input method's composition is shown but kept out
// of the text until committed, and end-edit comes on submit and on losing focus.

#include "engine/ui/UITestScene.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// The end-edit listener captures this, so a FieldScene has to stay where it was built.
struct FieldScene
{
    UITestScene Scene;
    UIInputField* Field = nullptr;
    UIText* Text = nullptr;
    std::vector<std::string> Ended;

    FieldScene()
    {
        RectTransform& rect = Scene.Widget("Nickname");
        rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 80.0f});
        rect.Owner().AddComponent<UIImage>();
        Field = &rect.Owner().AddComponent<UIInputField>();
        RectTransform& label = Scene.Widget("Text", &rect);
        label.Stretch();
        Text = &label.Owner().AddComponent<UIText>();
        Field->SetTextComponent(Text);
        Field->OnEndEdit().AddListener([this](const std::string& text) { Ended.push_back(text); });
        // Runs the layout once, so the field has its rectangle by the time a click is aimed at it.
        Scene.Frames();
    }

    // The centre of a 1920 by 1080 screen, where the field covers 660 to 1260 across and 500 to
    // 580 down.
    void Focus() { Scene.Click({960.0f, 540.0f}); }
};

TEST(UIInputFieldTest, TypedTextKeepsToTheLimitAndTheFilter)
{
    struct Case
    {
        const char* Name;
        // 0 means no limit.
        int Limit;
        bool DigitsOnly;
        const char* Typed;
        const char* Kept;
    };
    // Жар- is four characters but seven bytes, so a byte limit would cut it short. In the last
    // case the filter runs before the count: x1y2z3 becomes 123 and then 12, where counting first
    // would keep just 1. The control string is split after \x7f because the d that follows is a
    // hex digit and would join the escape.
    const Case cases[] = {
        {"plain", 0, false, "Lava Ace", "Lava Ace"},
        {"limit in characters, not bytes", 4, false, "Жар-птица", "Жар-"},
        {"control characters refused", 0, false, "a\tb\nc\x7f" "d\x1b", "abcd"},
        {"filter", 0, true, "12ab3", "123"},
        {"limit after filter", 2, true, "x1y2z3", "12"},
    };
    for (const Case& c : cases)
    {
        FieldScene scene;
        scene.Field->SetCharacterLimit(c.Limit);
        if (c.DigitsOnly)
        {
            scene.Field->SetCharacterFilter([](char32_t ch) { return ch >= U'0' && ch <= U'9'; });
        }
        scene.Focus();
        ASSERT_TRUE(scene.Field->IsEditing()) << c.Name;
        scene.Scene.Script().TypeText(c.Typed);
        scene.Scene.Frames();
        EXPECT_EQ(scene.Field->Text(), c.Kept) << c.Name;
        EXPECT_EQ(scene.Text->Text(), c.Kept) << c.Name;
    }
}

TEST(UIInputFieldTest, CaretAndSelectionEditLikeKeys)
{
    FieldScene scene;
    scene.Focus();
    scene.Scene.Script().TypeText("summit");
    scene.Scene.Frames();
    EXPECT_EQ(scene.Field->CaretPosition(), 6);

    // Typing S at the start gives Ssummit with the caret at 1; Delete then removes the s after the
    // caret, which stays put.
    scene.Scene.TapKey(Key::Home);
    scene.Scene.Script().TypeText("S");
    scene.Scene.Frames();
    scene.Scene.TapKey(Key::Delete);
    EXPECT_EQ(scene.Field->Text(), "Summit");
    EXPECT_EQ(scene.Field->CaretPosition(), 1);

    // Shift+Right twice selects "um"; typing replaces the selection.
    scene.Scene.Script().PressKey(Key::LeftShift);
    scene.Scene.TapKey(Key::Right);
    scene.Scene.TapKey(Key::Right);
    scene.Scene.Script().ReleaseKey(Key::LeftShift);
    EXPECT_EQ(scene.Field->SelectedText(), "um");
    scene.Scene.Script().TypeText("a");
    scene.Scene.Frames();
    EXPECT_EQ(scene.Field->Text(), "Samit");

    // Backspace at the end turns Samit into Sami with the caret at 4. Left moves it to 3, and the
    // next Backspace takes the m before it, leaving Sai with the caret at 2.
    scene.Scene.TapKey(Key::End);
    scene.Scene.TapKey(Key::Backspace);
    EXPECT_EQ(scene.Field->Text(), "Sami");
    scene.Scene.TapKey(Key::Left);
    scene.Scene.TapKey(Key::Backspace);
    EXPECT_EQ(scene.Field->Text(), "Sai");
    EXPECT_EQ(scene.Field->CaretPosition(), 2);

    // The caret is drawn at the stop of its character, after "Sa".
    float caret = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    float height = 0.0f;
    ASSERT_TRUE(scene.Field->CaretGeometry(caret, from, to, height));
    EXPECT_NEAR(caret, scene.Text->Layout().CaretStops()[2], 1e-4f);
    EXPECT_GT(caret, 0.0f);
}

TEST(UIInputFieldTest, CompositionIsShownButNotCommittedUntilDone)
{
    FieldScene scene;
    scene.Focus();
    scene.Scene.Script().TypeText("ab");
    scene.Scene.Frames();
    // Puts the caret between a and b, so the composition has text on both sides and its place in
    // the label can be checked.
    scene.Scene.TapKey(Key::Left);

    scene.Scene.Script().Compose("に");
    scene.Scene.Frames();
    EXPECT_EQ(scene.Field->Text(), "ab");
    EXPECT_EQ(scene.Field->Composition(), "に");
    EXPECT_EQ(scene.Text->Text(), "aにb");
    // Backspace belongs to the input method while it composes.
    scene.Scene.TapKey(Key::Backspace);
    EXPECT_EQ(scene.Field->Text(), "ab");

    // A commit comes as an emptied composition followed by ordinary typed text. The caret goes
    // from 1 to 3, as it counts characters and not the six bytes they take.
    scene.Scene.Script().Compose("");
    scene.Scene.Script().TypeText("日本");
    scene.Scene.Frames();
    EXPECT_EQ(scene.Field->Text(), "a日本b");
    EXPECT_EQ(scene.Field->Composition(), "");
    EXPECT_EQ(scene.Field->CaretPosition(), 3);
}

TEST(UIInputFieldTest, EditingEndsOnSubmitAndOnFocusLoss)
{
    FieldScene scene;
    std::vector<std::string> submitted;
    scene.Field->OnSubmit().AddListener([&](const std::string& text) { submitted.push_back(text); });
    scene.Focus();
    scene.Scene.Script().TypeText("one");
    scene.Scene.Frames();
    // Enter raises both submit and end-edit and leaves editing, so the field needs a new click
    // before it takes more text.
    scene.Scene.TapKey(Key::Enter);
    EXPECT_EQ(submitted, std::vector<std::string>{"one"});
    EXPECT_EQ(scene.Ended, std::vector<std::string>{"one"});
    EXPECT_FALSE(scene.Field->IsEditing());

    scene.Focus();
    scene.Scene.Script().TypeText("two");
    scene.Scene.Frames();
    // This point is outside the field, so the click takes its focus away. End-edit reports the
    // whole text, onetwo, and not just the part typed since the last one; submit stays at one
    // call.
    scene.Scene.Click({10.0f, 10.0f});
    EXPECT_FALSE(scene.Field->IsEditing());
    EXPECT_EQ(scene.Ended, (std::vector<std::string>{"one", "onetwo"}));
    EXPECT_EQ(submitted.size(), 1u);
}

} // namespace
