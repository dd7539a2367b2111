#pragma once
// A whole game in a test: a runtime with the shipped content and its map scenes, the game's
// templates, the test map and the main scene "Game", and the class-wide state reset around it.

#include "app/ContentTypes.h"
#include "app/MainScene.h"
#include "app/TestMap.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "support/TestClips.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/FrameworkModeData.h"
#include "framework/Core/GameMatch.h"
#include "framework/Core/SaveManager.h"
#include "game/Maps/MapSceneBuilder.h"
#include "game/Templates/GameTemplates.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tests
{

class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kitbase::KitbaseDomain::Reset();
        Framework::SaveManager::DomainReset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        Engine::Resources& resources = m_Runtime->GetResources();
        App::ContentTypes::Register(resources);
        GameTemplates::Register(resources);
        App::TestMap::Register(*m_Runtime);
        std::vector<std::string> errors;
        ASSERT_TRUE(resources.LoadDirectory(std::string(MS_SOURCE_DIR) + "/content", errors)) << errors.front();
        MapSceneBuilder::RegisterScenes(*m_Runtime);
        TestClips::Register(Engine::AudioSystem::Get());
        // Matches start as soon as everyone is there; a test of the count-down sets its own.
        SetCountdown(0.0f);
    }

    static void SetCountdown(float seconds)
    {
        if (auto* mode = dynamic_cast<Framework::FrameworkModeData*>(BaseModeData::LoadMode(App::MainScene::ModeIndex)))
        {
            mode->SetCountdownSeconds(seconds);
        }
    }

    void TearDown() override
    {
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
        Framework::SaveManager::DomainReset();
    }

    // Builds the main scene with the given map sequence (the test map by default).
    void StartMainScene(std::vector<std::string> maps = {App::TestMap::DataPath})
    {
        App::MainScene::Register(*m_Runtime, std::move(maps));
        ASSERT_TRUE(m_Runtime->Scenes().LoadMainScene(App::MainScene::Name));
    }

    void Frame() { m_Runtime->RunFrame(1.0 / 60.0); }

    // Asks the framework for a game and runs until its match is under way; false if it never is (a
    // map that fails its check, say). An ASSERT on it inside a helper only leaves the helper, and the
    // test would go on to use a match that was never made: call such helpers through
    // ASSERT_NO_FATAL_FAILURE.
    bool StartGameAndWait()
    {
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        framework->StartGame();
        return RunUntil([framework] { return framework->CurrentMatch() && framework->CurrentMatch()->IsActive(); });
    }

    template <class Done> bool RunUntil(Done done, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !done(); ++i)
        {
            Frame();
        }
        return done();
    }

    Engine::Runtime& Runtime() { return *m_Runtime; }

    std::unique_ptr<Engine::Runtime> m_Runtime;
};

} // namespace Tests
