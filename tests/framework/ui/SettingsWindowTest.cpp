// The settings window driven by a scripted pointer and keys: rebinding by pressing the new key
// (refused, swapped, cancelled by an Esc that does not also close the window), and the lava of a
// running match taking the colour-blind-safe colours the moment they are chosen.

#include "framework/ui/UIScreensFixture.h"

#include "engine/render/LiquidVolume.h"
#include "engine/store/KeyValueStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIText.h"
#include "framework/Core/GameMatch.h"
#include "framework/Settings/DangerPalette.h"
#include "framework/Settings/GameSettingsManager.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "framework/UI/Windows/UISettingsWindow.h"
#include "game/Modes/Lava/LavaMode.h"
#include "game/Modes/Lava/LavaObject.h"

#include <algorithm>

namespace
{

using Framework::Settings::DangerPalette;
using Framework::Settings::GameSettingsManager;
using Framework::Settings::InputRebinder;
using Framework::UI::Windows::UISettingsWindow;

// Drives the settings window as a player would, with clicks and key taps, then reads the outcome
// back from the window, the settings manager, the store or the lava's own materials. OpenSettings
// goes through the menu's button, and the window it returns is what KeyButton searches for an
// action's row. Rebinding takes two steps in order: a click on the row's key button starts it, and
// the next key tapped settles it. The lava test instead closes the window, starts a match and
// flips the option through the window object while the lava exists.
class SettingsWindowTest : public Tests::UIScreensFixture
{
protected:
    UISettingsWindow& OpenSettings()
    {
        StartGame();
        Click(*ButtonNamed(*Framework::UIManager::Instance()->MenuWindow(), "Settings"));
        UISettingsWindow* window = UISettingsWindow::Find();
        EXPECT_TRUE(window->IsOpened());
        Frame();
        return *window;
    }

    // Finds the row named after the action first and only then the "Key" part inside it, because
    // the rows share that part name. The action must name an existing row, as the lookups are
    // dereferenced directly.
    Engine::UIButton& KeyButton(const UISettingsWindow& window, const char* action)
    {
        Engine::Transform* row = window.GetTransform().FindDeep(action);
        return *row->FindDeep("Key")->Owner().GetComponent<Engine::UIButton>();
    }

    // Returns a copy of the keys bound at this moment, so call it again after each rebinding. The
    // action must be among the current bindings, because the search result is dereferenced without
    // a comparison to the end.
    static std::vector<Engine::Key> Keys(const char* action)
    {
        const auto& buttons = GameSettingsManager::Instance()->Current().Controls.Buttons;
        return std::find_if(buttons.begin(), buttons.end(),
                            [&](const Engine::ButtonBinding& button) { return button.Name == action; })
            ->Keys;
    }

    void PressKey(Engine::Key key)
    {
        m_Script->TapKey(key);
        Frame();
    }
};

TEST_F(SettingsWindowTest, ANewKeyIsPressedTakenKeysSwapAndRefusalsSayWhy)
{
    UISettingsWindow& window = OpenSettings();
    Click(KeyButton(window, "Jump"));
    ASSERT_TRUE(window.IsRebinding());
    PressKey(Engine::Key::W);
    EXPECT_EQ(window.LastRebind().What, InputRebinder::Outcome::Refused);
    EXPECT_EQ(window.StatusText(), "W is kept for moving");
    EXPECT_EQ(Keys("Jump"), std::vector<Engine::Key>{Engine::Key::Space});

    Click(KeyButton(window, "Jump"));
    // E belongs to Interact at this point, so the two actions trade keys: Jump goes from Space to
    // E, and Interact takes the Space that Jump gave up.
    PressKey(Engine::Key::E);
    EXPECT_EQ(window.LastRebind().What, InputRebinder::Outcome::Swapped);
    EXPECT_EQ(Keys("Jump"), std::vector<Engine::Key>{Engine::Key::E});
    EXPECT_EQ(Keys("Interact"), std::vector<Engine::Key>{Engine::Key::Space});
    const Engine::UIText* shown = KeyButton(window, "Interact").GetTransform().FindDeep("Caption")->Owner().GetComponent<Engine::UIText>();
    Frame();
    EXPECT_EQ(shown->Text(), "Space");
    // The new key is already in the store, under the action's name, while the window is still
    // open.
    EXPECT_EQ(Runtime().Store().GetString("Settings.Keys.Jump"), "E");
}

TEST_F(SettingsWindowTest, EscCancelsARebindingAndLeavesTheWindowOpen)
{
    UISettingsWindow& window = OpenSettings();
    Click(KeyButton(window, "Push"));
    ASSERT_TRUE(window.IsRebinding());
    m_Script->TapKey(Engine::Key::Escape);
    Frame();
    // The same Esc reaches the window as the interface's back.
    window.Back();
    // That Back was spent on the cancelled rebinding, so the window stays open and Push keeps F.
    EXPECT_FALSE(window.IsRebinding());
    EXPECT_EQ(window.LastRebind().What, InputRebinder::Outcome::Cancelled);
    EXPECT_TRUE(window.IsOpened());
    EXPECT_EQ(Keys("Push"), std::vector<Engine::Key>{Engine::Key::F});
    // A frame has to pass between the two calls, so that the second Back counts as a separate
    // press and closes the window.
    Frame();
    window.Back();
    EXPECT_FALSE(window.IsOpened()) << "a later Esc closes it";
}

TEST_F(SettingsWindowTest, TheLavaTakesTheColourBlindSafeColoursAtOnce)
{
    UISettingsWindow& window = OpenSettings();
    window.Close();
    ASSERT_TRUE(StartGameAndWait());
    // Waits for both a lava mode and its lava object, since the cast gives null for any other
    // mode. The result is not checked here; the assertion below repeats the condition.
    RunUntil([] {
        const auto* mode = dynamic_cast<const LavaMode*>(Framework::FrameworkManager::Instance()->CurrentMatch()->Mode());
        return mode && mode->CurrentLava();
    });
    const auto* mode = dynamic_cast<const LavaMode*>(Framework::FrameworkManager::Instance()->CurrentMatch()->Mode());
    ASSERT_TRUE(mode && mode->CurrentLava());
    const LavaObject& lava = *mode->CurrentLava();
    // Held by reference, so the reads after each flip see the live material and not a snapshot.
    const Engine::Material& surface = *lava.Owner().GetComponentInChildren<Engine::MeshRenderer>()->SharedMaterial();
    const Engine::LiquidVolume& inside = *lava.GetComponent<Engine::LiquidVolume>();
    EXPECT_EQ(surface.LavaGlow(), DangerPalette::LavaColours(false).Glow);

    window.Flip(UISettingsWindow::Toggle::ColourBlindSafe);
    EXPECT_EQ(surface.LavaGlow(), DangerPalette::LavaColours(true).Glow);
    EXPECT_EQ(surface.LavaCrust(), DangerPalette::LavaColours(true).Crust);
    EXPECT_EQ(inside.Colour(), DangerPalette::LavaColours(true).Inside);
    window.Flip(UISettingsWindow::Toggle::ColourBlindSafe);
    EXPECT_EQ(surface.LavaGlow(), DangerPalette::LavaColours(false).Glow);
}

} // namespace
