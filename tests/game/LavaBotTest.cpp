// The bots of a lava match on a flat arena built in code: idle at first, then their first behaviour;
// unsticking when they cannot move; chatting posts when it ends; the run to a finish point, and the
// wander around it once there; and everybody frozen when the player dies.

#include "support/GameFixture.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "framework/AI/AntiStackAI.h"
#include "framework/AI/ChattingAI.h"
#include "framework/AI/DefaultAI.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Chatting/FakeChat.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"
#include "framework/Objects/PlayerSpawnPoint.h"
#include "game/AI/LavaNpcAgent.h"
#include "game/AI/PushCharacterAI.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"
#include "game/Maps/LavaMapData.h"
#include "game/Maps/MapNavigation.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Framework::AI::AntiStackAI;

// Finish points of the arena being built; the scene builder reads them.
std::vector<glm::vec3> g_FinishPoints;

// A 40 m floor with its navigation mesh, spawn points at one end, the finish points given, and lava
// that stays far below.
bool BuildArena(Engine::Scene&, std::string& error)
{
    Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));
    Engine::NavMeshSource source;
    source.AddColliders(floor, ~0u);
    std::shared_ptr<Engine::NavMesh> mesh = Engine::NavMesh::Build(source, MapNavigation::Settings(), error);
    if (!mesh)
    {
        return false;
    }
    Engine::SceneObject& map = Engine::SceneObject::Create("Map");
    map.AddComponent<Engine::NavMeshSurface>(std::move(mesh));
    Engine::SceneObject& spawns = Engine::SceneObject::Create("SpawnPoints", map.GetTransform());
    for (int i = 0; i < 6; ++i)
    {
        Engine::SceneObject& point = Engine::SceneObject::Create("Spawn", spawns.GetTransform());
        point.GetTransform().SetPosition({-6.0f + 2.4f * static_cast<float>(i), 0.2f, -12.0f});
        if (i == 0)
        {
            point.AddComponent<Framework::PlayerSpawnPoint>();
        }
        else
        {
            point.AddComponent<SpawnPoint>();
        }
    }
    Engine::SceneObject& finishes = Engine::SceneObject::Create("FinishPoints", map.GetTransform());
    for (const glm::vec3& position : g_FinishPoints)
    {
        Engine::SceneObject& point = Engine::SceneObject::Create("Finish", finishes.GetTransform());
        point.GetTransform().SetPosition(position);
        point.AddComponent<FinishPoint>();
    }
    Engine::SceneObject& lavaStart = Engine::SceneObject::Create("LavaSpawnPoint", map.GetTransform());
    lavaStart.GetTransform().SetPosition({0.0f, -30.0f, 0.0f});
    SpawnPoint& lavaSpawn = lavaStart.AddComponent<SpawnPoint>();
    Engine::SceneObject& lavaEnd = Engine::SceneObject::Create("LavaEndPoint", map.GetTransform());
    lavaEnd.GetTransform().SetPosition({0.0f, -20.0f, 0.0f});
    map.AddComponent<LavaMap>(&spawns, &finishes, &lavaSpawn, &lavaEnd);
    return true;
}

class LavaBotTest : public Tests::GameFixture
{
protected:
    void StartArena(std::vector<glm::vec3> finishPoints)
    {
        g_FinishPoints = std::move(finishPoints);
        Runtime().Scenes().RegisterScene("BotArena", &BuildArena);
        auto data = std::make_unique<LavaMapData>();
        data->SetSceneName("BotArena");
        Runtime().GetResources().Register("Maps/BotArena", std::move(data));
        StartMainScene({"Maps/BotArena"});
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        ASSERT_TRUE(StartGameAndWait());
        for (const auto& character : framework->CurrentMatch()->Characters())
        {
            if (auto* agent = character ? character->GetComponent<LavaNpcAgent>() : nullptr)
            {
                m_Agents.push_back(agent);
            }
        }
        ASSERT_EQ(m_Agents.size(), 5u);
    }
    bool RunSeconds(float seconds)
    {
        const float end = Engine::Time::Now() + seconds;
        return RunUntil([&] { return Engine::Time::Now() >= end; }, static_cast<int>(seconds * 130.0f) + 10);
    }
    static glm::vec3 PositionOf(const LavaNpcAgent& agent)
    {
        return agent.Character()->CharacterLocomotion()->Position();
    }

    std::vector<Engine::Ref<LavaNpcAgent>> m_Agents;
};

TEST_F(LavaBotTest, BotsIdleAtFirstThenStartWithTheirListsFirstBehaviour)
{
    ASSERT_NO_FATAL_FAILURE(StartArena({{0.0f, 0.0f, 12.0f}}));
    for (const auto& agent : m_Agents)
    {
        EXPECT_FALSE(agent->IsInitialized());
        EXPECT_EQ(agent->CurrentAI(), nullptr);
    }
    std::vector<bool> seen(m_Agents.size(), false);
    RunUntil([&] {
        bool all = true;
        for (size_t i = 0; i < m_Agents.size(); ++i)
        {
            if (m_Agents[i]->IsInitialized() && !seen[i])
            {
                seen[i] = true;
                // The first behaviour is entry 0 whatever the weights, and the goal is the map's point.
                EXPECT_EQ(m_Agents[i]->CurrentAI(), m_Agents[i]->AITypes().front().AI());
                EXPECT_NE(m_Agents[i]->FinishPoint(), nullptr);
            }
            all = all && seen[i];
        }
        return all;
    }, 60 * 4 * 2);
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_TRUE(seen[i]) << "bot " << i << " never started";
    }
}

TEST_F(LavaBotTest, ABotThatCannotMoveIsUnstuckAndGoesBackToItsListOnceFree)
{
    ASSERT_NO_FATAL_FAILURE(StartArena({{0.0f, 0.0f, 12.0f}}));
    LavaNpcAgent& agent = *m_Agents.front();
    agent.SetChangeAITypeTime({100.0f, 100.0f});
    ASSERT_TRUE(RunUntil([&] { return agent.IsInitialized(); }, 60 * 8));
    // Held in place: the planner is stopped, so the stick stays at zero.
    Engine::NavMeshAgent& planner = *agent.NavigationAgent();
    planner.SetIsStopped(true);
    ASSERT_TRUE(RunUntil([&] { return agent.CurrentAI() == agent.AntiStackAI(); }, 60 * 3));
    // Free again: two metres away it picks from its list anew.
    planner.SetIsStopped(false);
    ASSERT_TRUE(RunUntil([&] { return agent.CurrentAI() != agent.AntiStackAI(); }, 60 * 3));
    EXPECT_NE(agent.CurrentAI(), nullptr);
}

TEST_F(LavaBotTest, AChattingBotStandsAndPostsWhenItsBehaviourEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartArena({{0.0f, 0.0f, 12.0f}}));
    LavaNpcAgent& agent = *m_Agents.front();
    ASSERT_TRUE(RunUntil([&] { return agent.IsInitialized(); }, 60 * 8));
    Framework::Chatting::Chat* chat = Framework::Chatting::FakeChat::Instance()->GetChat();
    ASSERT_NE(chat, nullptr);
    struct Listener
    {
        std::vector<std::string> Senders;
        void OnMessage(const Framework::Chatting::ChatMessage& message) { Senders.push_back(message.Sender()); }
    } listener;
    auto action = Kitbase::Action<const Framework::Chatting::ChatMessage&>::Bind(&listener, &Listener::OnMessage);
    chat->OnMessageReceived().AddListener(action);

    agent.SetAIType(agent.ChattingAI());
    EXPECT_TRUE(agent.NavigationAgent()->IsStopped());
    const glm::vec3 before = PositionOf(agent);
    RunSeconds(0.5f);
    EXPECT_LT(glm::distance(PositionOf(agent), before), 0.3f) << "a typing bot stands";
    EXPECT_TRUE(listener.Senders.empty());
    agent.SetRandomType();
    ASSERT_EQ(listener.Senders.size(), 1u);
    EXPECT_EQ(listener.Senders.front(), agent.FrameworkCharacter()->FakeNickname().Nickname());
    EXPECT_FALSE(agent.NavigationAgent()->IsStopped());
    chat->OnMessageReceived().RemoveListener(action);
}

TEST_F(LavaBotTest, BotsRunToTheFinishPointSettleAndWanderAroundItOnFoot)
{
    const glm::vec3 finish(0.0f, 0.0f, 10.0f);
    ASSERT_NO_FATAL_FAILURE(StartArena({finish}));
    // Power-ups and pushes fling and knock bots about; here only the wander counts.
    for (const auto& agent : m_Agents)
    {
        agent->SetPowerUpUseProbability(0.0f);
        std::vector<Framework::AI::AITypeData> types = agent->AITypes();
        std::erase_if(types, [](const Framework::AI::AITypeData& type) { return dynamic_cast<PushCharacterAI*>(type.AI()); });
        agent->SetAITypes(std::move(types));
    }
    // Five bots crowd one point ten metres off: the last one held up in the crush needs about nine seconds.
    ASSERT_TRUE(RunSeconds(10.0f));
    for (const auto& agent : m_Agents)
    {
        EXPECT_TRUE(agent->ArrivedToFinish()) << "with one finish point a bot settles on its first arrival";
    }
    // Settled bots walk about the point with pauses: they stay within the wander distance of it.
    float furthest = 0.0f;
    std::vector<glm::vec3> start;
    for (const auto& agent : m_Agents)
    {
        start.push_back(PositionOf(*agent));
    }
    std::vector<Framework::AI::BaseAI*> previous(m_Agents.size(), nullptr);
    RunUntil([&] {
        for (size_t i = 0; i < m_Agents.size(); ++i)
        {
            const LavaNpcAgent& agent = *m_Agents[i];
            const glm::vec3 offset = PositionOf(agent) - finish;
            furthest = std::max(furthest, std::hypot(offset.x, offset.z));
            // The lava steering walks a settled bot from its first frame on; a chase may sprint.
            if (agent.CurrentAI() == previous[i] && dynamic_cast<Framework::AI::DefaultAI*>(agent.CurrentAI()))
            {
                EXPECT_FALSE(agent.Character()->CharacterAbilities()->IsAbilityActive<SpeedChange>());
            }
            previous[i] = agent.CurrentAI();
        }
        return false;
    }, 60 * 6);
    // Five bots crowd one point and shove each other a little beyond the wander distance.
    EXPECT_LT(furthest, 3.0f + 1.5f);
    float moved = 0.0f;
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        moved = std::max(moved, glm::distance(PositionOf(*m_Agents[i]), start[i]));
    }
    EXPECT_GT(moved, 0.3f) << "they wander, not stand";
}

TEST_F(LavaBotTest, ThePlayersDeathFreezesEveryBotAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartArena({{0.0f, 0.0f, 12.0f}}));
    ASSERT_TRUE(RunSeconds(2.0f));
    PlayerCharacter::Local()->Health()->Die(glm::vec3(0.0f), glm::vec3(0.0f), nullptr);
    for (const auto& agent : m_Agents)
    {
        EXPECT_FALSE(agent->Enabled());
        EXPECT_TRUE(agent->Character()->CharacterLocomotion()->Rigidbody()->IsKinematic());
    }
}

} // namespace
