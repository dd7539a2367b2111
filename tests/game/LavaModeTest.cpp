// The lava mode on whole games: the lava's rise in game time, deaths in the lava, and the outcome
// with its sounds, on the test map (lava that never reaches the floor) and on a shipped map.

#include "support/GameFixture.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/MapManager.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"
#include "game/Modes/Lava/LavaMode.h"
#include "game/Modes/Lava/LavaObject.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <map>

namespace
{

using Framework::FrameworkManager;

// The outcome events in their order, and the deaths of every character.
class Journal
{
public:
    // Outcomes and pauses share one list, in the order the events came. Tests compare the whole
    // list, so a repeated outcome or a stray unpause fails them too.
    std::vector<std::string> Lines;
    // Game time of each outcome, read inside the event on the clock that StartMatch reads, so
    // subtracting its result gives seconds since the match became active.
    std::vector<double> FinishTimes;
    std::map<std::string, int> Deaths;

    void Finished(Framework::GameFinish type)
    {
        Lines.push_back(type == Framework::GameFinish::Win ? "finished Win" : "finished Lose");
        FinishTimes.push_back(Engine::Time::GetClock().NowPrecise());
    }
    void Paused(bool paused) { Lines.push_back(paused ? "paused" : "unpaused"); }

    // Subscribes or unsubscribes both handlers. The actions are built the same way in either case,
    // so Unsubscribe is handed the same object and method that Subscribe got.
    void Listen(bool on)
    {
        auto finished = Kitbase::Action<Framework::GameFinish>::Bind(this, &Journal::Finished);
        auto paused = Kitbase::Action<bool>::Bind(this, &Journal::Paused);
        if (on)
        {
            Kitbase::EventHandler::Subscribe(Events::OnGameFinished, finished);
            Kitbase::EventHandler::Subscribe(Events::OnMatchPaused, paused);
        }
        else
        {
            Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
            Kitbase::EventHandler::Unsubscribe(Events::OnMatchPaused, paused);
        }
    }
};

class LavaModeTest : public Tests::GameFixture
{
protected:
    void TearDown() override
    {
        // The subscriptions are bound to m_Journal, so they are dropped first; events raised while
        // the fixture shuts the game down then go unrecorded.
        m_Journal.Listen(false);
        GameFixture::TearDown();
    }

    // Starts a game on the maps and runs until its match is active; returns the game time then.
    double StartMatch(std::vector<std::string> maps = {App::TestMap::DataPath})
    {
        StartMainScene(std::move(maps));
        // Listening begins before the game starts, so an outcome or pause raised during the start
        // would show up in the journal.
        m_Journal.Listen(true);
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and cannot stand
        // in a function that returns a double.
        EXPECT_TRUE(StartGameAndWait());
        return Engine::Time::GetClock().NowPrecise();
    }

    LavaMode* Mode() const { return m_Runtime->FindObjectOfType<LavaMode>(); }
    LavaMap* Map() const { return dynamic_cast<LavaMap*>(Framework::MapManager::Instance()->CurrentMap()); }
    BaseCharacter* Character(size_t actor) const
    {
        return FrameworkManager::Instance()->CurrentMatch()->Characters()[actor].Get();
    }
    std::vector<std::string> PlayedClips() const
    {
        std::vector<std::string> names;
        for (const auto& record : Engine::AudioSystem::Get().Recorder()->Records())
        {
            names.push_back(record.ClipName());
        }
        return names;
    }
    bool Played(const std::string& clip) const
    {
        std::vector<std::string> names = PlayedClips();
        return std::find(names.begin(), names.end(), clip) != names.end();
    }

    Journal m_Journal;
};

TEST_F(LavaModeTest, TheLavaRisesLinearlyAndReachesItsEndExactlyAtTheDurationAndWins)
{
    double start = StartMatch();
    LavaMap* map = Map();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(Mode(), nullptr);
    LavaObject* lava = Mode()->CurrentLava();
    ASSERT_NE(lava, nullptr);
    const glm::vec3 from = map->LavaSpawnPoint()->GetTransform().Position();
    const glm::vec3 to = map->LavaEndPoint()->Position();

    bool checkedHalfway = false;
    while (m_Journal.Lines.empty())
    {
        Frame();
        double elapsed = Engine::Time::GetClock().NowPrecise() - start;
        // Bounds the loop: without an outcome the test fails one second after the lava is due
        // instead of running on.
        ASSERT_LT(elapsed, 31.0);
        if (!checkedHalfway && elapsed >= 15.0)
        {
            // A frame need not fall on exactly 15 s, so the height is worked out from the real
            // elapsed time: at 15.01 s the lava should have covered 15.01 / 30, about 0.5003, of
            // its way.
            float expected = from.y + (to.y - from.y) * static_cast<float>(elapsed / 30.0);
            EXPECT_NEAR(lava->GetTransform().Position().y, expected, 1e-3f);
            checkedHalfway = true;
        }
    }
    EXPECT_NEAR(m_Journal.FinishTimes[0] - start, 30.0, 1e-6) << "the win comes with the lava's arrival";
    EXPECT_NEAR(lava->GetTransform().Position().y, to.y, 1e-5f);
    EXPECT_EQ(m_Journal.Lines, (std::vector<std::string>{"finished Win", "paused"}));
    EXPECT_TRUE(Mode()->IsFinished());
    EXPECT_TRUE(Played("MusicWin"));
    EXPECT_FALSE(Played("MusicLose"));
}

TEST_F(LavaModeTest, APlayerDeathLosesAtOnceAndTheLavaArrivingLaterChangesNothing)
{
    double start = StartMatch();
    while (Engine::Time::GetClock().NowPrecise() - start < 12.0)
    {
        Frame();
    }
    BaseCharacter* player = Character(0);
    player->Health()->Die(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), nullptr);
    // No frame runs between Die and this check, so the outcome, the pause and the music have to
    // come within the call to Die itself.
    EXPECT_EQ(m_Journal.Lines, (std::vector<std::string>{"finished Lose", "paused"}));
    EXPECT_TRUE(Played("MusicLose"));

    // Runs past the 30 s mark at which the lava's arrival would otherwise win; the journal must
    // not have grown by then.
    ASSERT_TRUE(RunUntil([&] { return Engine::Time::GetClock().NowPrecise() - start > 31.0; }, 60 * 25));
    EXPECT_EQ(m_Journal.Lines, (std::vector<std::string>{"finished Lose", "paused"}));
    EXPECT_FALSE(Played("MusicWin"));
}

TEST_F(LavaModeTest, BotDeathsDoNotDecideTheGame)
{
    StartMatch();
    for (size_t actor = 1; actor < 6; ++actor)
    {
        Character(actor)->Health()->Die(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), nullptr);
    }
    Frame();
    EXPECT_TRUE(m_Journal.Lines.empty());
    EXPECT_FALSE(Mode()->IsFinished());
}

// Counts each character's deaths on the shipped map, where the player stands and the lava comes.
class DeathCounter
{
public:
    int Count = 0;
    void OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*) { ++Count; }
};

TEST_F(LavaModeTest, CharactersTouchingTheLavaDieOnceAndThePlayersDeathLoses)
{
    double start = StartMatch({"maps/SpiralTower"});
    ASSERT_NE(Map(), nullptr);
    // Sized once and not grown afterwards, because the subscriptions below take the addresses of
    // the elements and a reallocation would move them.
    std::vector<DeathCounter> counters(6);
    for (size_t actor = 0; actor < 6; ++actor)
    {
        // Subscribing on the character's own object keeps the counts apart: each counter hears of
        // one actor's deaths.
        Kitbase::EventHandler::Subscribe(Character(actor)->Owner(), CharacterEvents::OnCharacterDeath,
                                         Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(
                                             &counters[actor], &DeathCounter::OnCharacterDeath));
    }
    // The player stands on the floor (y 0): the lava's top reaches it when its height says.
    const float from = Map()->LavaSpawnPoint()->GetTransform().Position().y;
    const float to = Map()->LavaEndPoint()->Position().y;
    // The lava's rise is solved for the time at which it reaches the player's height. With from
    // -10, to 20 and the player at 0 this gives 30 * 10 / 30 = 10 s.
    const double expected = 30.0 * (Character(0)->GetTransform().Position().y - from) / (to - from);
    ASSERT_TRUE(RunUntil([&] { return !m_Journal.Lines.empty(); }, 60 * 10));
    // Looser than the 1e-6 for the lava's arrival, since this outcome comes from a touch and not
    // from the end of the rise.
    EXPECT_NEAR(m_Journal.FinishTimes[0] - start, expected, 0.05);
    EXPECT_EQ(m_Journal.Lines, (std::vector<std::string>{"finished Lose", "paused"}));
    for (int i = 0; i < 60; ++i)
    {
        Frame(); // the lava goes on touching them
    }
    // The bots freeze where they are when the player dies; those the lava reached died once.
    const float top = Mode()->CurrentLava()->GetTransform().Position().y;
    EXPECT_EQ(counters[0].Count, 1);
    for (size_t actor = 0; actor < 6; ++actor)
    {
        // A bot lying knocked over when the player died stays frozen in its fall, out of the
        // lava's reach; one under a shield is kept by it.
        const CharacterAbilities* abilities = Character(actor)->CharacterAbilities();
        const Ragdoll* ragdoll = abilities ? abilities->GetAbility<Ragdoll>() : nullptr;
        const bool knockedOver = ragdoll && ragdoll->IsRagdollEnabled();
        const auto* framework = Character(actor)->GetComponent<Framework::Character::FrameworkCharacter>();
        const bool shielded = framework && framework->IsPowerUpActive<Game::PowerUps::Shield>();
        // The half metre leaves out characters at the lava's edge, which may or may not have
        // touched it. With top at 2, one at 1.2 must have died, while one at 1.7 is held just to
        // the two checks after this.
        const bool reached = Character(actor)->GetTransform().Position().y < top - 0.5f && !shielded && !knockedOver;
        if (reached)
        {
            EXPECT_EQ(counters[actor].Count, 1) << "actor " << actor;
        }
        EXPECT_LE(counters[actor].Count, 1) << "actor " << actor;
        EXPECT_EQ(Character(actor)->Health()->IsAlive(), counters[actor].Count == 0) << "actor " << actor;
    }
}

TEST_F(LavaModeTest, ClosingTheMatchBeforeTheEndRemovesTheLavaAndNoWinFollows)
{
    double start = StartMatch();
    while (Engine::Time::GetClock().NowPrecise() - start < 5.0)
    {
        Frame();
    }
    // A Ref turns false once its object is destroyed, which the wait below relies on; a raw
    // pointer could not tell.
    Engine::Ref<LavaObject> lava = Mode()->CurrentLava();
    ASSERT_TRUE(lava);
    FrameworkManager::Instance()->EndGame(false);
    ASSERT_TRUE(RunUntil([&] { return !lava; }, 10));
    ASSERT_TRUE(RunUntil([&] { return Engine::Time::GetClock().NowPrecise() - start > 31.0; }, 60 * 30));
    // Neither an outcome nor a pause may be logged: EndGame closes the match without deciding it.
    EXPECT_TRUE(m_Journal.Lines.empty());
}

TEST_F(LavaModeTest, FinishPointsAreFreedAtTheEndOfEveryMatch)
{
    StartMatch({"maps/SpiralTower"});
    const auto& points = Map()->FinishPoints();
    ASSERT_GE(points.size(), 3u);
    EXPECT_FALSE(points[0]->IsReserved());
    // Reserved twice, so the match's end has to clear the point altogether and not merely take
    // back one reservation.
    points[0]->Reserve();
    points[0]->Reserve();
    points[1]->Reserve();
    EXPECT_TRUE(points[0]->IsReserved());
    // The event is raised by hand, without ending the match, so the points must be freed by
    // whatever listens to it.
    Kitbase::EventHandler::Execute(Events::OnMatchEnded, Framework::GameMatchResult(false, -1));
    EXPECT_FALSE(points[0]->IsReserved());
    EXPECT_FALSE(points[1]->IsReserved());
}

} // namespace
