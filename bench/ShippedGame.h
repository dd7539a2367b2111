#pragma once
// The game's start-up for a benchmark: a runtime with the shipped content, the game's templates, the
// test map and the map scenes, with the class-wide state reset before it and after it.

#include "app/ContentTypes.h"
#include "app/TestMap.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Core/SaveManager.h"
#include "game/Maps/MapSceneBuilder.h"
#include "game/Templates/GameTemplates.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <memory>
#include <string>
#include <vector>

struct ShippedGame
{
    ShippedGame()
    {
        Kitbase::KitbaseDomain::Reset();
        Framework::SaveManager::DomainReset();
        runtime = std::make_unique<Engine::Runtime>();
        Engine::Resources& resources = runtime->GetResources();
        App::ContentTypes::Register(resources);
        GameTemplates::Register(resources);
        App::TestMap::Register(*runtime);
        std::vector<std::string> errors;
        loaded = resources.LoadDirectory(std::string(MS_SOURCE_CONTENT_DIR), errors);
        MapSceneBuilder::RegisterScenes(*runtime);
    }

    ~ShippedGame()
    {
        runtime.reset();
        Kitbase::KitbaseDomain::Reset();
        Framework::SaveManager::DomainReset();
    }

    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    std::unique_ptr<Engine::Runtime> runtime;
    bool loaded = false;
};
