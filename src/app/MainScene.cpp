#include "app/MainScene.h"

#include "controller/Camera/CameraController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "framework/Chatting/FakeChat.h"
#include "framework/Chatting/GlobalChat.h"
#include "framework/Core/CharacterManager.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/FrameworkModeData.h"
#include "framework/Core/GameComponents.h"
#include "framework/Maps/LoadScreen.h"
#include "framework/Maps/MapData.h"
#include "framework/Maps/MapManager.h"
#include "framework/Maps/MapMusicPlayer.h"
#include "framework/Settings/GameSettingsManager.h"
#include "framework/UI/Layout/UIRootLayout.h"
#include "framework/UI/UIManager.h"
#include "game/Templates/GameTemplates.h"
#include "monetization/MonetizationInitializer.h"
#include "monetization/MonetizationTemplates.h"

namespace App
{
namespace
{
constexpr const char* MenuMusic = "MusicMenu";
} // namespace

void MainScene::Register(Engine::Runtime& runtime, std::vector<std::string> mapPaths, bool savedSequence)
{
    runtime.Scenes().RegisterScene(Name, [mapPaths, savedSequence](Engine::Scene&, std::string& error) {
        Engine::Resources& resources = Engine::Runtime::Current().GetResources();
        auto* modeData = dynamic_cast<Framework::FrameworkModeData*>(BaseModeData::LoadMode(ModeIndex));
        if (!modeData)
        {
            error = "no framework mode data with index " + std::to_string(ModeIndex) + " under Modes/";
            return false;
        }
        std::vector<const Framework::Maps::MapData*> maps;
        for (const std::string& path : mapPaths)
        {
            if (const auto* map = resources.Load<Framework::Maps::MapData>(path))
            {
                maps.push_back(map);
            }
            else
            {
                error = "no map data at " + path;
                return false;
            }
        }

        // The player's settings first: the screens show them and the systems start with them.
        Engine::SceneObject::Create("GameSettings").AddComponent<Framework::Settings::GameSettingsManager>();
        // In hierarchy order: the screens exist before the managers that use them.
        Engine::SceneObject& chat = Engine::SceneObject::Create("Chat");
        auto& globalChat = chat.AddComponent<Framework::Chatting::GlobalChat>();
        auto& fakeChat = chat.AddComponent<Framework::Chatting::FakeChat>(&globalChat);
        Framework::UI::UIRootLayout::Options ui;
        ui.FakeChat = &fakeChat;
        Framework::UI::UIRootLayout::Build(ui);
        Framework::Maps::LoadScreen* loadScreen = Framework::UIManager::Instance()->LoadScreen();

        Engine::SceneObject& components = Engine::SceneObject::Create("GameComponents");
        auto& characters = components.AddComponent<Framework::CharacterManager>(
            resources.Load<Engine::Template>(GameTemplates::PlayerCharacter),
            resources.Load<Engine::Template>(GameTemplates::BotCharacter));
        auto& gameComponents = components.AddComponent<Framework::GameComponents>();
        gameComponents.SetCharacterManager(&characters);
        // The rig the player's character attaches to, put back at the origin when a game ends.
        gameComponents.SetCameraController(Controller::Camera::CameraController::Instance());

        Engine::SceneObject& mapManager = Engine::SceneObject::Create("MapManager");
        mapManager.AddComponent<Framework::MapManager>(std::move(maps), savedSequence).SetLoadScreen(loadScreen);

        Engine::SceneObject& music = Engine::SceneObject::Create("MapMusicPlayer");
        auto& musicSource = music.AddComponent<Engine::AudioSource>();
        std::shared_ptr<const Engine::AudioClip> menuMusic = Engine::AudioSystem::Get().Clips().Get(MenuMusic);
        // The menu's music plays from the start; the player takes over when a map becomes active.
        musicSource.SetClip(menuMusic);
        musicSource.SetLoop(true);
        musicSource.Play();
        music.AddComponent<Framework::Maps::MapMusicPlayer>(&musicSource, std::move(menuMusic));
        // Every button of the screens clicks, and ticks as the pointer comes over it.
        Engine::UISystem::Get().SetButtonSounds("UIClick", "UIHover");

        // The ads start a few frames in, so the first frames of the menu are not held up by them.
        Engine::SceneObject& monetization = Engine::SceneObject::Create("MonetizationInitializer");
        monetization.AddComponent<Monetization::MonetizationInitializer>(std::vector<const Engine::Template*>{
            resources.Load<Engine::Template>(Monetization::MonetizationTemplates::Keys),
            resources.Load<Engine::Template>(Monetization::MonetizationTemplates::MonetizationManager)});

        Engine::SceneObject& framework = Engine::SceneObject::Create("FrameworkManager");
        framework.AddComponent<Framework::FrameworkManager>(resources.Load<Engine::Template>(GameTemplates::NetworkManager),
                                                           modeData);
        return true;
    });
}

} // namespace App
