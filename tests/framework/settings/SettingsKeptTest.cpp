// The player's settings: put into effect at once and at the next start, kept in the save file, read
// as their defaults when the save holds nonsense, and all forgotten by one reset.

#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/support/ScopedTempDir.h"
#include "controller/Camera/CameraController.h"
#include "framework/Settings/GameSettingsManager.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace
{

using Framework::Settings::GameSettings;
using Framework::Settings::GameSettingsManager;

// Plays several starts of the game on one save file to see settings take hold, last and be
// forgotten. A Session is one start: it opens the save, builds input, camera and settings on a
// fresh runtime, and takes all of it down when it ends. Sessions must follow one another and never
// overlap, because the singletons they reset are shared by the whole process. The last tests need
// no session: they load settings straight from a store in memory that holds one bad value.
float LookScale(const Engine::InputBindings& bindings, const char* axis, Engine::DeviceAxis device)
{
    for (const Engine::AxisBinding& binding : bindings.Axes)
    {
        for (const Engine::DeviceAxisBinding& entry : binding.Devices)
        {
            if (binding.Name == axis && entry.Axis == device)
            {
                return entry.Scale;
            }
        }
    }
    return 0.0f;
}

// The name must be in the table, as the result of the search is used without a check.
const Engine::ButtonBinding& Button(const Engine::InputBindings& bindings, const char* name)
{
    return *std::find_if(bindings.Buttons.begin(), bindings.Buttons.end(),
                         [&](const Engine::ButtonBinding& button) { return button.Name == name; });
}

// One start of the game on the save file: its input, its camera rig and its settings.
class Session
{
public:
    // The order matters. Singletons are cleared before the runtime is made, and the save is open
    // before the settings component is added, so that the component finds the stored values at its
    // start.
    explicit Session(const std::filesystem::path& save)
    {
        Kitbase::KitbaseDomain::Reset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        std::string problem;
        // An EXPECT, since the fatal ASSERT macros return from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(m_Runtime->Store().Open(save, problem)) << problem;
        m_Input = &m_Runtime->AddSystem<Engine::Input>();
        // Called only to bring the camera rig into being, so that the field of view has a camera
        // to act on.
        Controller::Camera::CameraController::Instance();
        Settings = &Engine::SceneObject::Create("GameSettings").AddComponent<GameSettingsManager>();
        m_Runtime->RunFrame(1.0 / 60.0);
    }
    ~Session()
    {
        // The runtime goes first, while the singletons are still there, and only then are they
        // reset.
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
    }

    void Frame() { m_Runtime->RunFrame(1.0 / 60.0); }
    const Engine::InputBindings& Bindings() const { return m_Input->Bindings(); }
    float FieldOfView() const { return Controller::Camera::CameraController::Instance()->Camera()->FieldOfView(); }
    Engine::Runtime& Runtime() { return *m_Runtime; }

    // Points into the runtime's scene, as m_Input points at one of its systems, so neither may be
    // used after the session ends.
    GameSettingsManager* Settings = nullptr;

private:
    std::unique_ptr<Engine::Runtime> m_Runtime;
    Engine::Input* m_Input = nullptr;
};

// Picks values that can be told from the defaults, such as a field of view of 85 against 60 and
// Jump on J against Space.
GameSettings Changed()
{
    GameSettings settings;
    settings.MusicVolume = 30;
    // Zero is a valid volume and must be kept as a choice, not taken for a missing value.
    settings.EffectsVolume = 0;
    settings.LookSensitivity = 200;
    settings.InvertLook = true;
    settings.FieldOfView = 85;
    settings.ColourBlindSafe = true;
    settings.Language = Engine::SystemLanguage::Japanese;
    auto jump = std::find_if(settings.Controls.Buttons.begin(), settings.Controls.Buttons.end(),
                             [](const Engine::ButtonBinding& button) { return button.Name == "Jump"; });
    jump->Keys = {Engine::Key::J};
    return settings;
}

// The expected numbers belong to Changed(): the settings parameter is used only in the last
// comparison. If a value changes there, it must change here too.
void ExpectInEffect(Session& session, const GameSettings& settings)
{
    const Engine::InputBindings defaults = Engine::InputBindings::Defaults();
    // Sensitivity is a percentage, so 200 makes the default scale twice as large. Inverting leaves
    // this horizontal axis alone and changes only the sign of the vertical one below.
    EXPECT_FLOAT_EQ(LookScale(session.Bindings(), "Mouse X", Engine::DeviceAxis::MouseX),
                    LookScale(defaults, "Mouse X", Engine::DeviceAxis::MouseX) * 2.0f);
    EXPECT_FLOAT_EQ(LookScale(session.Bindings(), "Mouse Y", Engine::DeviceAxis::RightStickY),
                    -LookScale(defaults, "Mouse Y", Engine::DeviceAxis::RightStickY) * 2.0f)
        << "an inverted look turns the vertical axis over";
    EXPECT_EQ(Button(session.Bindings(), "Jump").Keys, std::vector<Engine::Key>{Engine::Key::J});
    EXPECT_EQ(session.FieldOfView(), 85.0f);
    EXPECT_EQ(session.Runtime().GetDevice().Language(), Engine::SystemLanguage::Japanese);
    EXPECT_FLOAT_EQ(session.Settings->Volumes().Music(), 0.3f);
    EXPECT_FLOAT_EQ(session.Settings->Volumes().Effects(), 0.0f);
    Engine::AudioSystem& audio = Engine::AudioSystem::Get();
    EXPECT_FLOAT_EQ(audio.BusVolume(Engine::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio.BusVolume(Engine::AudioBus::Effects), 0.0f);
    // The interface has no volume among the changed settings; its bus goes silent with the
    // effects.
    EXPECT_FLOAT_EQ(audio.BusVolume(Engine::AudioBus::Interface), 0.0f);
    EXPECT_TRUE(session.Settings->Current() == settings);
}

TEST(SettingsKeptTest, AChangeTakesEffectAtOnceAndAgainAfterARestart)
{
    Tests::ScopedTempDir folder;
    const std::filesystem::path save = folder / "save.db";
    {
        // The block ends this session before the next one opens the same file.
        Session first(save);
        EXPECT_EQ(first.FieldOfView(), 60.0f);
        first.Settings->Change(Changed());
        first.Frame();
        ExpectInEffect(first, Changed());
    }
    Session second(save);
    // Change is never called on this session, so all that is in effect was read from the file.
    ExpectInEffect(second, Changed());
}

TEST(SettingsKeptTest, ALanguageGivenOnTheCommandLineWinsAtStartButNotOverAChange)
{
    Tests::ScopedTempDir folder;
    const std::filesystem::path save = folder / "save.db";
    {
        Session first(save);
        first.Settings->Change(Changed());
    }
    // Built by hand and not as a Session, because the override has to go in after the save is
    // opened and before the settings component starts.
    Kitbase::KitbaseDomain::Reset();
    Engine::Runtime runtime;
    std::string problem;
    ASSERT_TRUE(runtime.Store().Open(save, problem)) << problem;
    runtime.GetDevice().SetLanguageOverride(Engine::SystemLanguage::German);
    GameSettingsManager& settings = Engine::SceneObject::Create("GameSettings").AddComponent<GameSettingsManager>();
    // The save says Japanese, but the override wins while the settings start.
    EXPECT_EQ(runtime.GetDevice().Language(), Engine::SystemLanguage::German);
    // Starts from the current settings so that the language is the only thing that changes. A
    // choice made now beats the override that won at the start.
    GameSettings french = settings.Current();
    french.Language = Engine::SystemLanguage::French;
    settings.Change(french);
    EXPECT_EQ(runtime.GetDevice().Language(), Engine::SystemLanguage::French);
}

TEST(SettingsKeptTest, ResetForgetsEverySettingInTheSave)
{
    Tests::ScopedTempDir folder;
    const std::filesystem::path save = folder / "save.db";
    {
        Session first(save);
        first.Settings->Change(Changed());
        first.Settings->ResetToDefaults();
        first.Frame();
        EXPECT_TRUE(first.Settings->Current() == GameSettings());
        EXPECT_EQ(first.FieldOfView(), 60.0f);
        EXPECT_EQ(Button(first.Bindings(), "Jump").Keys, std::vector<Engine::Key>{Engine::Key::Space});
        first.Runtime().Store().SetInt("Coins", 1234);
    }
    Session second(save);
    EXPECT_TRUE(second.Settings->Current() == GameSettings());
    // The reset takes the key out of the save and does not store the default under it.
    EXPECT_FALSE(second.Runtime().Store().HasKey(GameSettings::FieldOfViewSetting.Key));
    EXPECT_EQ(second.Runtime().Store().GetInt("Coins"), 1234) << "only the settings are reset";
}

// One bad entry for the save. Text decides the kind: when it is set it is stored and Int is
// ignored, and when it is null Int is stored.
struct StoredValue
{
    const char* Key;
    int Int;
    const char* Text;
};

class SettingsFromABadSaveTest : public ::testing::TestWithParam<StoredValue>
{
};

TEST_P(SettingsFromABadSaveTest, ReadsAsTheDefault)
{
    Engine::KeyValueStore store;
    store.OpenInMemory();
    const StoredValue& stored = GetParam();
    if (stored.Text)
    {
        store.SetString(stored.Key, stored.Text);
    }
    else
    {
        store.SetInt(stored.Key, stored.Int);
    }
    // Compares all the settings, so a bad value must neither be taken over nor disturb the others.
    EXPECT_TRUE(GameSettings::Load(store) == GameSettings()) << stored.Key;
}

// Volumes of 101 and -1 lie just outside 0 to 100, and a switch accepts only 0 and 1. "wide" is
// text where a number belongs. Key lists must also obey the rebinding rules: W is kept for moving,
// and Push can't have Space while Jump holds it.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsFromABadSaveTest,
    ::testing::Values(StoredValue{"Settings.MusicVolume", 101, nullptr}, StoredValue{"Settings.MusicVolume", -1, nullptr},
                      StoredValue{"Settings.EffectsVolume", 1000000, nullptr},
                      StoredValue{"Settings.LookSensitivity", 0, nullptr},
                      StoredValue{"Settings.FieldOfView", 179, nullptr},
                      StoredValue{"Settings.FieldOfView", 0, "wide"}, StoredValue{"Settings.InvertLook", 2, nullptr},
                      StoredValue{"Settings.ColourBlindSafe", -1, nullptr},
                      StoredValue{"Settings.Language", 0, "Klingon"}, StoredValue{"Settings.Language", 0, "Unknown"},
                      StoredValue{"Settings.Keys.Jump", 0, "Space,Warp"}, StoredValue{"Settings.Keys.Jump", 0, ""},
                      StoredValue{"Settings.Keys.Jump", 0, "W"}, StoredValue{"Settings.Keys.Push", 0, "Space"},
                      StoredValue{"Settings.Pad.Jump", 0, "East"}, StoredValue{"Settings.Pad.Jump", 0, "South,South"}));

} // namespace
