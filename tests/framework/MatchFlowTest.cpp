// The road of a match: start, map load, spawning one character per frame, the match events in
// their order, and closing the match.

#include "support/GameFixture.h"

#include "controller/Camera/CameraController.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/Events.h"
#include "controller/Objects/SpawnPoint.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameComponents.h"
#include "framework/Maps/Map.h"
#include "framework/Maps/MapManager.h"
#include "framework/Objects/PlayerSpawnPoint.h"
#include "kitbase/Events/EventHandler.h"

#include <functional>
#include <glm/geometric.hpp>

namespace
{

using Framework::FrameworkManager;

// Notes the match events with what the framework looked like when each arrived.
class MatchJournal
{
public:
    // One entry per event heard, in order of arrival: the event's name followed by State(), for
    // example "started inactive map".
    std::vector<std::string> Lines;
    // Result of the latest end event. It keeps its default value until one arrives.
    Framework::GameMatchResult EndResult;

    void WillStart() { Lines.push_back("will start" + State()); }
    void Started() { Lines.push_back("started" + State()); }
    void Ended(Framework::GameMatchResult result)
    {
        EndResult = result;
        Lines.push_back("ended" + State());
    }

    // Subscribes or unsubscribes all three handlers together. The actions are bound anew on each
    // call, so the removal relies on equal object and method. They hold this journal's address, so
    // it must stop listening before it is destroyed.
    void Listen(bool on)
    {
        auto willStart = Kitbase::Action<>::Bind(this, &MatchJournal::WillStart);
        auto started = Kitbase::Action<>::Bind(this, &MatchJournal::Started);
        auto ended = Kitbase::Action<Framework::GameMatchResult>::Bind(this, &MatchJournal::Ended);
        if (on)
        {
            Kitbase::EventHandler::Subscribe(Events::OnMatchWillStart, willStart);
            Kitbase::EventHandler::Subscribe(Events::OnMatchStarted, started);
            Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, ended);
        }
        else
        {
            Kitbase::EventHandler::Unsubscribe(Events::OnMatchWillStart, willStart);
            Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted, started);
            Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, ended);
        }
    }

private:
    // Describes the framework at the moment a handler runs. A missing match and an inactive one
    // read differently, and " map" is added only while there is a current map.
    static std::string State()
    {
        Framework::GameMatch* match = FrameworkManager::Instance()->CurrentMatch();
        std::string state = match ? (match->IsActive() ? " active" : " inactive") : " no match";
        return state + (Framework::MapManager::Instance()->CurrentMap() ? " map" : "");
    }
};

class MatchFlowTest : public Tests::GameFixture
{
protected:
    void TearDown() override
    {
        // Also runs for tests that never listened, so unsubscribing must tolerate handlers that
        // were not subscribed.
        m_Journal.Listen(false);
        GameFixture::TearDown();
    }

    MatchJournal m_Journal;
};

TEST_F(MatchFlowTest, EventsComeInTheirOrderAndTheMatchIsActiveOnlyAfterTheStart)
{
    StartMainScene();
    m_Journal.Listen(true);
    FrameworkManager* framework = FrameworkManager::Instance();
    ASSERT_TRUE(StartGameAndWait());
    // The first event comes before there is a match or a map. The second finds the match in place
    // but not yet active, so a start handler can't count on IsActive().
    EXPECT_EQ(m_Journal.Lines, (std::vector<std::string>{"will start no match", "started inactive map"}));

    Framework::GameMatch* match = framework->CurrentMatch();
    ASSERT_EQ(match->Characters().size(), 6u);
    // The index in the list doubles as the actor id: the local player is 0 and the bots are 1 to
    // 5.
    for (int actor = 0; actor < 6; ++actor)
    {
        ASSERT_TRUE(match->Characters()[static_cast<size_t>(actor)]);
        EXPECT_EQ(match->Characters()[static_cast<size_t>(actor)]->ActorId(), actor);
    }
    EXPECT_EQ(match->GetLocalPlayer(), match->Characters()[0].Get());
    // Taken before EndGame, after which the match and its character list can't be asked any more.
    // The reference turns false once the character is destroyed, which the wait below uses.
    Engine::Ref<BaseCharacter> player = match->Characters()[0];

    framework->EndGame(true);
    // When the end event arrives the match is already cleared, but the map is still the current
    // one.
    EXPECT_EQ(m_Journal.Lines.back(), "ended no match map");
    EXPECT_TRUE(m_Journal.EndResult.IsWin());
    EXPECT_EQ(m_Journal.EndResult.Points(), 1);
    ASSERT_TRUE(RunUntil([&] { return !player; }));
    EXPECT_EQ(PlayerCharacter::Local(), nullptr) << "the player went with the map";
}

TEST_F(MatchFlowTest, TheEndOfAGameLeavesTheCameraRigAtTheOriginUnturned)
{
    StartMainScene();
    Controller::Camera::CameraController* rig = Framework::GameComponents::Instance()->CameraController();
    ASSERT_NE(rig, nullptr) << "the main scene hands the rig to the game components";
    FrameworkManager* framework = FrameworkManager::Instance();
    ASSERT_TRUE(StartGameAndWait());
    // Moves and turns the rig first, so the checks below can't pass just because it never left the
    // origin.
    rig->GetTransform().SetPositionAndRotation({3.0f, 4.0f, 5.0f}, Engine::Math::Euler(10.0f, 90.0f, 0.0f));

    framework->EndGame(false);
    // Checked without running a frame: the reset has to happen inside EndGame itself.
    EXPECT_EQ(rig->GetTransform().Position(), glm::vec3(0.0f));
    // The glm constructor takes w first, so these values are the identity rotation.
    EXPECT_EQ(rig->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(MatchFlowTest, CharactersArriveOnePerFrameAndTheStartFollowsOneFrameAfterTheLast)
{
    StartMainScene();
    FrameworkManager* framework = FrameworkManager::Instance();
    framework->StartGame();
    ASSERT_TRUE(RunUntil([&] { return framework->CurrentMatch() != nullptr; }));
    // Frame offsets count from the frame in which the match is first seen. The first character is
    // expected in that same frame, at offset 0.
    int firstFrame = Engine::Time::FrameCount();
    std::vector<BaseCharacter*> seen;
    std::vector<int> arrivals;
    // Looks for characters before running the next frame. The other way round, the arrival at
    // offset 0 would be recorded as 1.
    while (!framework->CurrentMatch()->IsActive())
    {
        std::vector<BaseCharacter*> now;
        Runtime().FindObjectsOfType(now);
        for (BaseCharacter* character : now)
        {
            // A character is noted only the first time it is found, so six characters give the
            // offsets 0 to 5 and the match is active at offset 6.
            if (std::find(seen.begin(), seen.end(), character) == seen.end())
            {
                seen.push_back(character);
                arrivals.push_back(Engine::Time::FrameCount() - firstFrame);
            }
        }
        Frame();
        // Ends the loop with a failure if the match never becomes active.
        ASSERT_LT(Engine::Time::FrameCount() - firstFrame, 20);
    }
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Engine::Time::FrameCount() - firstFrame, 6) << "the start comes one frame after the sixth character";
}

TEST_F(MatchFlowTest, ThePlayerTakesThePlayerPointAndBotsShareTheOthersOnTheGround)
{
    StartMainScene();
    FrameworkManager* framework = FrameworkManager::Instance();
    ASSERT_TRUE(StartGameAndWait());
    Framework::Maps::Map* map = Framework::MapManager::Instance()->CurrentMap();
    ASSERT_NE(map, nullptr);
    // Five points for six characters: one for the player and four for five bots, so one point has
    // to be used twice.
    ASSERT_EQ(map->SpawnPoints().size(), 5u);

    // Each character stands on the floor (y = 0) below the point it took, matched by x and z.
    auto pointOf = [&](BaseCharacter& character) -> SpawnPoint* {
        glm::vec3 position = character.GetTransform().Position();
        for (const auto& point : map->SpawnPoints())
        {
            glm::vec3 p = point->GetTransform().Position();
            if (std::abs(p.x - position.x) < 0.05f && std::abs(p.z - position.z) < 0.05f)
            {
                return point.Get();
            }
        }
        return nullptr;
    };
    const auto& characters = framework->CurrentMatch()->Characters();
    SpawnPoint* playerPoint = pointOf(*characters[0]);
    ASSERT_NE(playerPoint, nullptr);
    // The cast gives null for an ordinary spawn point, so this proves that the player got the
    // dedicated kind.
    EXPECT_NE(dynamic_cast<Framework::PlayerSpawnPoint*>(playerPoint), nullptr);
    std::vector<SpawnPoint*> botPoints;
    for (size_t i = 1; i < characters.size(); ++i)
    {
        SpawnPoint* point = pointOf(*characters[i]);
        ASSERT_NE(point, nullptr) << "bot " << i;
        EXPECT_NE(point, playerPoint);
        botPoints.push_back(point);
    }
    // Bots 1 to 4 take the four other points; bot 5 shares one of them after the refill.
    std::vector<SpawnPoint*> firstFour(botPoints.begin(), botPoints.begin() + 4);
    // std::unique only finds equal neighbours, so the pointers are sorted first. It returns the
    // end exactly when no point occurs twice.
    std::sort(firstFour.begin(), firstFour.end());
    EXPECT_EQ(std::unique(firstFour.begin(), firstFour.end()), firstFour.end());
}

TEST_F(MatchFlowTest, EndingTheGameWhileSpawningStopsTheSpawnAndNeverStartsTheMatch)
{
    StartMainScene();
    m_Journal.Listen(true);
    FrameworkManager* framework = FrameworkManager::Instance();
    framework->StartGame();
    ASSERT_TRUE(RunUntil([&] { return framework->CurrentMatch() != nullptr; }));
    // With one character per frame from offset 0, two more frames bring three of the six, so the
    // game ends in the middle of the spawn.
    Frame();
    Frame();
    framework->EndGame(false);
    // Far more frames than the rest of the spawn needs, so a spawn that went on regardless would
    // show up in the journal or in the search for characters.
    for (int i = 0; i < 30; ++i)
    {
        Frame();
    }
    // A match that never started still reports its end, with no "started" line between the two.
    EXPECT_EQ(m_Journal.Lines, (std::vector<std::string>{"will start no match", "ended no match map"}));
    EXPECT_FALSE(m_Journal.EndResult.IsWin());
    // A lost game counts -1 point, where a won one counts 1.
    EXPECT_EQ(m_Journal.EndResult.Points(), -1);
    std::vector<BaseCharacter*> left;
    Runtime().FindObjectsOfType(left);
    EXPECT_TRUE(left.empty());
}

// Runs its deed from inside the first "OnMatchStarted" it hears.
struct ActOnStart
{
    std::function<void(FrameworkManager&)> Deed;
    bool Done = false;
    void Started()
    {
        if (!Done)
        {
            // Set before the deed runs, so a further start event, such as that of a restarted
            // match, can't run the deed a second time.
            Done = true;
            Deed(*FrameworkManager::Instance());
        }
    }
};

TEST_F(MatchFlowTest, AStartHandlerThatEndsTheGameLeavesNoMatchAndARestartPlaysANewOne)
{
    struct Case
    {
        const char* Label;
        std::function<void(FrameworkManager&)> Deed;
        // True when the deed itself leads to a new match, which the test must then wait for and
        // end.
        bool PlaysAgain;
    } cases[] = {
        {"lose", [](FrameworkManager& f) { f.EndGame(false); }, false},
        {"win", [](FrameworkManager& f) { f.OnPlayerWin(); }, false},
        {"restart", [](FrameworkManager& f) { f.Restart(); }, true},
        {"end and start", [](FrameworkManager& f) { f.EndGame(false); f.StartGame(); }, true},
    };
    StartMainScene();
    FrameworkManager* framework = FrameworkManager::Instance();
    for (const Case& c : cases)
    {
        ActOnStart act{c.Deed};
        // The action holds the address of a local object, so it has to be unsubscribed before this
        // iteration ends.
        auto started = Kitbase::Action<>::Bind(&act, &ActOnStart::Started);
        Kitbase::EventHandler::Subscribe(Events::OnMatchStarted, started);
        framework->StartGame();
        ASSERT_TRUE(RunUntil([&] { return act.Done; })) << c.Label;
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted, started);
        // The match the handler ended was freed: nothing may have marked it active.
        if (c.PlaysAgain)
        {
            // Waits for the second match to be fully under way before ending it, so the null check
            // below applies to every case alike.
            ASSERT_TRUE(RunUntil([&] { return framework->CurrentMatch() && framework->CurrentMatch()->IsActive(); }))
                << c.Label;
            framework->EndGame(false);
        }
        EXPECT_EQ(framework->CurrentMatch(), nullptr) << c.Label;
        // Checks loading as well as loaded, since a map still on its way in would otherwise be
        // missed and run into the next case.
        ASSERT_TRUE(RunUntil([&] { return !Framework::MapManager::Instance()->HasLoadedMap() &&
                                          !Framework::MapManager::Instance()->IsLoading(); }))
            << c.Label;
        Frame();
    }
}

TEST_F(MatchFlowTest, StartingAgainWhileAMatchRunsDoesNothing)
{
    StartMainScene();
    m_Journal.Listen(true);
    FrameworkManager* framework = FrameworkManager::Instance();
    ASSERT_TRUE(StartGameAndWait());
    framework->StartGame();
    // The two lines are "will start" and "started" of the first game. A second start that was
    // accepted would have added at least another "will start".
    EXPECT_EQ(m_Journal.Lines.size(), 2u);
}

} // namespace
