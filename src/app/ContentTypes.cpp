#include "app/ContentTypes.h"

#include "controller/Audio/AudioClipSet.h"
#include "controller/Camera/CameraRigData.h"
#include "controller/Modes/BaseModeData.h"
#include "engine/animation/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/GameData.h"
#include "framework/Maps/MapSequence.h"
#include "framework/Nicknames/NicknameDatabase.h"
#include "game/Core/LavaGameData.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/Modes/Lava/LavaModeData.h"
#include "game/Templates/AbilitySettings.h"
#include "game/Templates/BotBrainSettings.h"
#include "game/Templates/CharacterTuning.h"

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
    resources.RegisterType("AudioClipSet", &AudioClipSet::Load);
    resources.RegisterType(LavaMapFile::TypeName, &LavaMapFile::Load);
    resources.RegisterType("MapSequence", &Framework::Maps::MapSequence::Load);
    resources.RegisterType(Framework::NicknameDatabase::TypeName, &Framework::NicknameDatabase::Load);
    resources.RegisterType(Framework::Chatting::ChatSticker::TypeName, &Framework::Chatting::ChatSticker::Load);
    Controller::Camera::CameraRigData::RegisterContentType(resources);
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
            problems.push_back("FrameworkData: no clip set named '" + path + "'");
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
            problems.push_back(sequence->Path() + ": maps: no lava map named '" + path + "'");
        }
    }
}

std::vector<std::string> ContentTypes::Check(const Engine::Resources& resources)
{
    std::vector<std::string> problems;
    if (!resources.Load<Framework::FrameworkData>("FrameworkData"))
    {
        problems.push_back("FrameworkData: missing (content/FrameworkData.json)");
    }
    if (!resources.Load<Framework::GameData>("GameData"))
    {
        problems.push_back("GameData: missing (content/GameData.json)");
    }
    if (!resources.Load<Framework::NicknameDatabase>(Framework::NicknameDatabase::ResourcePath))
    {
        problems.push_back(std::string(Framework::NicknameDatabase::ResourcePath) + ": missing (content/" +
                           Framework::NicknameDatabase::ResourcePath + ".json)");
    }
    std::vector<BaseModeData*> modes = resources.LoadAll<BaseModeData>("Modes/");
    if (modes.empty())
    {
        problems.push_back("Modes/: no mode data");
    }
    for (const BaseModeData* mode : modes)
    {
        if (!resources.Load<Engine::Template>(mode->ModeTemplatePath()))
        {
            problems.push_back(mode->Path() + ": template: no template named '" + mode->ModeTemplatePath() + "'");
        }
    }
    CheckAudio(resources, problems);
    CheckMaps(resources, problems);
    return problems;
}

} // namespace App
