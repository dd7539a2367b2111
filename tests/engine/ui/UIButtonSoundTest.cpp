// Buttons sound on the interface: a click plays the click clip, the pointer coming over an
// interactable button the hover clip, and a disabled button stays silent.

#include "engine/audio/AudioSystem.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

TEST(UIButtonSoundTest, ClicksAndHoversPlayTheirClipsOnTheInterfaceBus)
{
    Runtime runtime;
    AudioSystem& audio = AudioSystem::Create(AudioSystem::Backend::Null);
    for (const char* name : {"Tap", "Tick"})
    {
        audio.Clips().Register(AudioClip::FromPcm16(name, 1, 22050, std::vector<int16_t>(100), {AudioBus::Interface, 6}));
    }
    UISystem::Get().SetButtonSounds("Tap", "Tick");
    UIButton& button = SceneObject::Create("button").AddComponent<UIButton>();
    button.Press();
    button.OnPointerEnter(UIPointerEvent{});
    button.SetInteractable(false);
    button.Press();
    button.OnPointerEnter(UIPointerEvent{});
    std::vector<std::string> played;
    for (const AudioPlayRecord& record : audio.Recorder()->Records())
    {
        played.push_back(record.ClipName());
        EXPECT_FALSE(record.Settings.Spatial);
        EXPECT_EQ(record.Clip->Info().Bus, AudioBus::Interface);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Tap", "Tick"}));
}

} // namespace
