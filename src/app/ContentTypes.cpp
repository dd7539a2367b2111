#include "app/ContentTypes.h"

#include "controller/Audio/AudioClipSet.h"
#include "controller/Camera/CameraRigData.h"
#include "app/MainScene.h"
#include "controller/Modes/BaseModeData.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/render/SvgImage.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/FrameworkModeData.h"
#include "framework/Core/GameData.h"
#include "framework/Maps/MapSequence.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/Nicknames/NicknameDatabase.h"
#include "game/Core/LavaGameData.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/Templates/PowerUpSettings.h"
#include "game/Modes/Lava/LavaModeData.h"
#include "game/Templates/AbilitySettings.h"
#include "game/Templates/BotBrainSettings.h"
#include "game/Templates/CharacterTuning.h"
#include "monetization/Ads/HouseAdSettings.h"
#include "monetization/MonetizationTemplates.h"

namespace App
{

void ContentTypes::Register(Engine::Resources& resources)
{
    Engine::AnimatorController::RegisterContentType(resources);
    resources.RegisterType("FrameworkData", &Framework::FrameworkData::Load);
    resources.RegisterType("LavaGameData", &LavaGameData::Load);
    resources.RegisterType("LavaModeData", &LavaModeData::Load);
    resources.RegisterType("CharacterTuning", &CharacterTuning::Load);
    resources.RegisterType("AbilitySettings", &AbilitySettings::Load);
    resources.RegisterType("BotBrain", &BotBrainSettings::Load);
    resources.RegisterType(PowerUpSettings::TypeName, &PowerUpSettings::Load);
    resources.RegisterType("AudioClipSet", &AudioClipSet::Load);
    resources.RegisterType(LavaMapFile::TypeName, &LavaMapFile::Load);
    resources.RegisterType("MapSequence", &Framework::Maps::MapSequence::Load);
    resources.RegisterType(Framework::NicknameDatabase::TypeName, &Framework::NicknameDatabase::Load);
    resources.RegisterType(Framework::Chatting::ChatSticker::TypeName, &Framework::Chatting::ChatSticker::Load);
    Controller::Camera::CameraRigData::RegisterContentType(resources);
    resources.RegisterType(Monetization::HouseAdSettings::TypeName, &Monetization::HouseAdSettings::Load);
    Monetization::MonetizationTemplates::Register(resources);
}

void ContentTypes::CheckAudio(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    const auto* data = resources.Load<Framework::FrameworkData>("FrameworkData");
    if (!data)
    {
        return;
    }
    for (const std::string& path : {data->WinSoundsPath(), data->LoseSoundsPath()})
    {
        if (!path.empty() && !resources.Load<AudioClipSet>(path))
        {
            problems.push_back("FrameworkData: no clip set named '" + Engine::Log::Excerpt(path) + "'");
        }
    }
}

void ContentTypes::CheckMaps(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    for (const LavaMapFile* map : resources.LoadAll<LavaMapFile>(""))
    {
        for (const std::string& problem : MapChecker::Check(*map))
        {
            problems.push_back(map->Path() + ": " + problem);
        }
    }
    const auto* sequence = resources.Load<Framework::Maps::MapSequence>(Framework::Maps::MapSequence::ResourcePath);
    if (!sequence)
    {
        problems.push_back(std::string(Framework::Maps::MapSequence::ResourcePath) + ": missing (content/MapSequence.json)");
        return;
    }
    for (const std::string& path : sequence->Maps())
    {
        if (!resources.Load<LavaMapData>(path))
        {
            problems.push_back(sequence->Path() + ": maps: no lava map named '" + Engine::Log::Excerpt(path) + "'");
        }
    }
}

namespace
{
// A file the game cannot start without: present, and of the kind the game reads there.
template <class T> void Require(const Engine::Resources& resources, const std::string& path,
                                std::vector<std::string>& problems)
{
    if (resources.Load<T>(path))
    {
        return;
    }
    problems.push_back(path + (resources.Contains(path) ? ": holds another kind of content than the game reads there"
                                                        : ": missing (content/" + path + ".json)"));
}
} // namespace

void ContentTypes::CheckModes(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    std::vector<BaseModeData*> modes = resources.LoadAll<BaseModeData>("Modes/");
    for (size_t i = 0; i < modes.size(); ++i)
    {
        const BaseModeData* mode = modes[i];
        if (!resources.Load<Engine::Template>(mode->ModeTemplatePath()))
        {
            problems.push_back(mode->Path() + ": template: no template named '" +
                               Engine::Log::Excerpt(mode->ModeTemplatePath()) + "'");
        }
        for (size_t j = 0; j < i; ++j)
        {
            if (modes[j]->Index() == mode->Index())
            {
                problems.push_back(mode->Path() + ": index: " + std::to_string(mode->Index()) + " is " +
                                   modes[j]->Path() + "'s already");
            }
        }
    }
    // The match the game starts plays this mode: without it the game could not leave its menu.
    const BaseModeData* played = nullptr;
    for (const BaseModeData* mode : modes)
    {
        played = played ? played : (mode->Index() == MainScene::ModeIndex ? mode : nullptr);
    }
    if (!played)
    {
        problems.push_back("Modes/: no mode with index " + std::to_string(MainScene::ModeIndex) +
                           " (the lava mode every match plays)");
    }
    else if (!dynamic_cast<const Framework::FrameworkModeData*>(played))
    {
        problems.push_back(played->Path() + ": the mode with index " + std::to_string(MainScene::ModeIndex) +
                           " must be the framework's mode data (type LavaModeData)");
    }
}

std::vector<std::string> ContentTypes::Check(const Engine::Resources& resources)
{
    std::vector<std::string> problems;
    // Every tuning file is required: the built-in values are no stand-in for the shipped ones.
    Require<Framework::FrameworkData>(resources, "FrameworkData", problems);
    Require<Framework::GameData>(resources, "GameData", problems);
    Require<Framework::NicknameDatabase>(resources, Framework::NicknameDatabase::ResourcePath, problems);
    Require<CharacterTuning>(resources, CharacterTuning::PlayerPath, problems);
    Require<CharacterTuning>(resources, CharacterTuning::BotPath, problems);
    Require<AbilitySettings>(resources, AbilitySettings::Path, problems);
    Require<BotBrainSettings>(resources, BotBrainSettings::Path, problems);
    Require<Controller::Camera::CameraRigData>(resources, Controller::Camera::CameraRigData::Path, problems);
    CheckAnimators(resources, problems);
    CheckModes(resources, problems);
    CheckAudio(resources, problems);
    CheckMaps(resources, problems);
    // Every picture the screens draw (a broken one has already stopped the load, naming its file).
    for (std::string_view picture : Framework::UI::UIArt::Pictures())
    {
        Engine::SvgImage::Require(resources, picture, problems);
    }
    return problems;
}

void ContentTypes::CheckAnimators(const Engine::Resources& resources, std::vector<std::string>& problems)
{
    if (resources.LoadAll<Engine::AnimatorController>("animation/").empty())
    {
        problems.push_back("animation/: no animator controller (content/animation/CharacterController.json)");
    }
    for (const char* path : {CharacterTuning::PlayerPath, CharacterTuning::BotPath})
    {
        const auto* tuning = resources.Load<CharacterTuning>(path);
        if (tuning && !tuning->AnimatorController.empty() &&
            !resources.Load<Engine::AnimatorController>(tuning->AnimatorController))
        {
            problems.push_back(std::string(path) + ": animatorController: no animator controller named '" +
                               Engine::Log::Excerpt(tuning->AnimatorController) + "'");
        }
    }
}

} // namespace App
