#include "app/ContentTypes.h"

#include "controller/Modes/BaseModeData.h"
#include "engine/animation/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/GameData.h"
#include "game/Core/LavaGameData.h"
#include "game/Modes/Lava/LavaModeData.h"

namespace App
{

void ContentTypes::Register(Engine::Resources& resources)
{
    Engine::AnimatorController::RegisterContentType(resources);
    resources.RegisterType("FrameworkData", &Framework::FrameworkData::Load);
    resources.RegisterType("LavaGameData", &LavaGameData::Load);
    resources.RegisterType("LavaModeData", &LavaModeData::Load);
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
    return problems;
}

} // namespace App
