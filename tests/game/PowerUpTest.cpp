// Power-ups on the shipped characters: each kind's time and its stop, the order of expiry, the
// start and stop events, refused starts, the booster's forces, the shield's bubble and the lava,
// and who may be knocked over.

#include "PowerUpScene.h"

#include "controller/Character/Abilities/Hang.h"
#include "engine/physics/CapsuleCollider.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/core/Log.h"
#include "framework/Powerups/PowerUp.h"
#include "game/Character/Abilities/BatCharacter.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/Modes/Lava/LavaObject.h"
#include "game/PowerUps/Bat.h"
#include "game/PowerUps/Booster.h"
#include "game/PowerUps/Invisibility.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <string>
#include <utility>
#include <vector>

namespace
{

using Framework::Powerups::PowerUp;

// Every "OnPowerUpStartStop" of one character.
class StartStopLog
{
public:
    // The owner must outlive the log, because the destructor still asks it for its id.
    explicit StartStopLog(Engine::SceneObject& owner) : m_Owner(owner)
    {
        Kitbase::EventHandler::Subscribe(m_Owner, Events::OnPowerUpStartStop, Action());
    }
    // The subscription holds a pointer to this log, so it has to go before the log does. It is
    // found again by an action bound to the same object and method.
    ~StartStopLog() { Kitbase::EventHandler::Unsubscribe(m_Owner.InstanceId(), Events::OnPowerUpStartStop, Action()); }

    void OnPowerUpStartStop(PowerUp* powerUp, bool isStart) { Entries.emplace_back(powerUp, isStart); }

    // In the order the events came, true for a start and false for a stop. The pointers are only
    // compared, not owned.
    std::vector<std::pair<PowerUp*, bool>> Entries;

private:
    Kitbase::Action<PowerUp*, bool> Action() { return Kitbase::Action<PowerUp*, bool>::Bind(this, &StartStopLog::OnPowerUpStartStop); }

    Engine::SceneObject& m_Owner;
};

// A power-up that writes its stops into a shared list and may refuse to start.
class Probe : public PowerUp
{
public:
    // Probes given the same list write into it in turn, which shows the order of stops across
    // several power-ups.
    Probe(std::string name, std::vector<std::string>& stops, bool allowStart = true)
        : m_Name(std::move(name)), m_Stops(stops), m_AllowStart(allowStart)
    {
    }
    bool TryStart() override { return m_AllowStart; }
    void OnPowerUpStop() override
    {
        // The base class ends the power-up first; the name is noted after that.
        PowerUp::OnPowerUpStop();
        m_Stops.push_back(m_Name);
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Stops;
    bool m_AllowStart;
};

class PowerUpTest : public Tests::PowerUpScene
{
};

TEST_F(PowerUpTest, EachKindStaysActiveForItsDurationAndStopsOnTheFirstFrameAtItsEnd)
{
    struct Case
    {
        const char* Name;
        // PowerUp<T>() needs its type at compile time, so the table holds one small function for
        // each kind. The lambdas spell out the return type because each would otherwise return its
        // own class and not fit this pointer.
        PowerUp* (*Get)(const Character&);
    } cases[] = {
        {"Bat", [](const Character& c) -> PowerUp* { return c.PowerUp<Game::PowerUps::Bat>(); }},
        {"Booster", [](const Character& c) -> PowerUp* { return c.PowerUp<Game::PowerUps::Booster>(); }},
        {"Invisibility", [](const Character& c) -> PowerUp* { return c.PowerUp<Game::PowerUps::Invisibility>(); }},
        {"Shield", [](const Character& c) -> PowerUp* { return c.PowerUp<Game::PowerUps::Shield>(); }},
    };
    for (const Case& c : cases)
    {
        Character character = Spawn({0.0f, 0.0f, 0.0f});
        // The power-ups are set up only after the spawn's first frame, so asking for them earlier
        // would be too soon.
        Frames(2);
        PowerUp* powerUp = c.Get(character);
        ASSERT_NE(powerUp, nullptr) << c.Name;
        EXPECT_EQ(powerUp->Duration(), 5) << c.Name;
        ASSERT_TRUE(character.Framework->TryStartPowerUp(powerUp)) << c.Name;
        const float start = powerUp->StartTime();
        // No frame has run since the start, so the clock still shows the same time.
        EXPECT_FLOAT_EQ(start, Now()) << c.Name;
        // PowerUp has virtual methods, so typeid of the object gives its actual kind, not the base
        // class.
        EXPECT_TRUE(character.Framework->IsPowerUpActive(typeid(*powerUp))) << c.Name;
        // Active is checked before every frame that begins short of five seconds. Started at 2.0
        // s, the power-up must hold while the clock is below 7.0; the first frame that reaches or
        // passes 7.0 ends the loop, and by then it must have stopped.
        while (Now() < start + 5.0f)
        {
            EXPECT_TRUE(powerUp->IsActive()) << c.Name << " at " << Now() - start;
            Frame();
        }
        EXPECT_FALSE(powerUp->IsActive()) << c.Name;
        // -1 stands for not running.
        EXPECT_FLOAT_EQ(powerUp->StartTime(), -1.0f) << c.Name;
        EXPECT_TRUE(character.Framework->ActivePowerUps().empty()) << c.Name;
        // The next kind's character appears at the same spot, so this one is removed first and a
        // frame is run.
        Runtime().Destroy(*character.Object);
        Frame();
    }
}

TEST_F(PowerUpTest, PowerUpsExpiringTogetherStopInOneFrameTheLaterStartedFirst)
{
    std::vector<std::string> stops;
    Engine::Template probes("Probes", [&stops](Engine::SceneObject& root) {
        auto& character = root.AddComponent<Framework::Character::FrameworkCharacter>();
        character.AddPowerUp(std::make_unique<Probe>("first", stops)).SetDuration(1);
        character.AddPowerUp(std::make_unique<Probe>("second", stops)).SetDuration(1);
        character.AddPowerUp(std::make_unique<Probe>("third", stops)).SetDuration(2);
    });
    auto* character = probes.Instantiate().GetComponent<Framework::Character::FrameworkCharacter>();
    Frame();
    // All three start within one frame and so share a start time. The first two, lasting one
    // second, expire together, while the third has another second to go.
    for (const auto& powerUp : character->PowerUps())
    {
        ASSERT_TRUE(character->TryStartPowerUp(powerUp.get()));
    }
    const float start = Now();
    while (Now() < start + 1.0f)
    {
        Frame();
        // Checked after the frame has moved the clock: a stop may be noted only once the second is
        // over. That same frame ends the loop, so both stops must have happened in it.
        EXPECT_TRUE(stops.empty() || Now() >= start + 1.0f);
    }
    // The order is the reverse of the starts.
    EXPECT_EQ(stops, (std::vector<std::string>{"second", "first"}));
    ASSERT_EQ(character->ActivePowerUps().size(), 1u);
    EXPECT_EQ(character->ActivePowerUps().front(), character->PowerUps()[2].get());
}

TEST_F(PowerUpTest, StartAndStopAreAnnouncedInPairsButExpiryAndRefusedStartsAreNot)
{
    std::vector<std::string> stops;
    Engine::Template probes("Probes", [&stops](Engine::SceneObject& root) {
        auto& character = root.AddComponent<Framework::Character::FrameworkCharacter>();
        character.AddPowerUp(std::make_unique<Probe>("taken", stops)).SetDuration(1);
        character.AddPowerUp(std::make_unique<Probe>("refused", stops, false));
    });
    Engine::SceneObject& object = probes.Instantiate();
    auto* character = object.GetComponent<Framework::Character::FrameworkCharacter>();
    Frame();
    StartStopLog log(object);
    PowerUp* taken = character->PowerUps()[0].get();
    PowerUp* refused = character->PowerUps()[1].get();

    // Three calls that must change nothing: a start the power-up itself turns down, a start of
    // null, and a stop of one that is not running. None may raise an event either.
    EXPECT_FALSE(character->TryStartPowerUp(refused));
    EXPECT_FALSE(character->TryStartPowerUp(nullptr));
    EXPECT_FALSE(character->TryStopPowerUp(taken));
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_TRUE(character->ActivePowerUps().empty());

    ASSERT_TRUE(character->TryStartPowerUp(taken));
    ASSERT_TRUE(character->TryStopPowerUp(taken));
    EXPECT_EQ(log.Entries, (std::vector<std::pair<PowerUp*, bool>>{{taken, true}, {taken, false}}));

    ASSERT_TRUE(character->TryStartPowerUp(taken));
    // Longer than the one second it lasts: at 60 frames a second, 70 frames are about 1.17 s.
    Frames(70);
    EXPECT_FALSE(taken->IsActive());
    // Two entries from the pair above and one from the second start. A fourth would mean that
    // expiry had been announced.
    EXPECT_EQ(log.Entries.size(), 3u) << "expiry raises nothing";
}

TEST_F(PowerUpTest, ABatStartIsRefusedWithoutTheAbilityOrWhenTheListRefusesIt)
{
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    Frames(2);
    StartStopLog log(*character.Object);
    auto* bat = character.PowerUp<Game::PowerUps::Bat>();
    ASSERT_NE(bat, nullptr);
    // Hanging outranks the swing: the list refuses it.
    auto* hang = character.Abilities->GetAbility<Hang>();
    ASSERT_TRUE(character.Abilities->TryStartAbility(hang, true));
    EXPECT_FALSE(character.Framework->TryStartPowerUp(bat));
    // The hang has to end here, or the last start of this test would be refused as well.
    character.Abilities->TryStopAbility(hang, true);

    // This bat is tied by hand to a character that has no abilities at all. TryStart is asked
    // directly, because the character was never given the bat as one of its own power-ups.
    Game::PowerUps::Bat unarmed;
    Engine::Template bare("Bare", [](Engine::SceneObject& root) { root.AddComponent<Framework::Character::FrameworkCharacter>(); });
    unarmed.Initialize(*bare.Instantiate().GetComponent<Framework::Character::FrameworkCharacter>());
    EXPECT_FALSE(unarmed.TryStart());

    EXPECT_TRUE(log.Entries.empty());
    EXPECT_TRUE(character.Framework->ActivePowerUps().empty());
    // The same bat starts once the hang is over, so the refusal came from the hang and left
    // nothing behind that blocks a later start.
    EXPECT_TRUE(character.Framework->TryStartPowerUp(bat));
}

TEST_F(PowerUpTest, AStartOnADeadCharacterDoesNothingAndSaysSoOnlyAtDebugLevel)
{
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    Frames(2);
    StartStopLog log(*character.Object);
    character.Base->Health()->Die(glm::vec3(0.0f), glm::vec3(0.0f), nullptr);
    // Capturing begins after the death, so that only what the refused start logs is looked at.
    Engine::LogCapture capture;
    EXPECT_FALSE(character.Framework->TryStartPowerUp<Game::PowerUps::Shield>());
    EXPECT_FALSE(character.Framework->IsPowerUpActive<Game::PowerUps::Shield>());
    EXPECT_TRUE(log.Entries.empty());
    // Without this an empty log would pass the loop below unnoticed, though the refusal is meant
    // to leave a message.
    ASSERT_FALSE(capture.Entries().empty());
    for (const auto& entry : capture.Entries())
    {
        EXPECT_EQ(entry.Level, Engine::LogLevel::Debug) << entry.Text;
    }
}

TEST_F(PowerUpTest, TheBoosterTriplesTheJumpAndPushForcesAndItsEndRestoresTheConfiguredOnes)
{
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    Frames(2);
    auto* jump = character.Ability<Jump>();
    auto* push = character.Ability<PushCharacter>();
    auto* booster = character.PowerUp<Game::PowerUps::Booster>();
    ASSERT_TRUE(jump && push && booster);
    ASSERT_TRUE(character.Framework->TryStartPowerUp(booster));
    // Compared with the configured force and not a fixed number, so the test holds when the
    // character's jump is tuned.
    EXPECT_FLOAT_EQ(jump->Force(), jump->DefaultForce() * 3.0f);
    EXPECT_FLOAT_EQ(push->Force(), push->DefaultForce() * 3.0f);
    ASSERT_NE(booster->VFX(), nullptr);
    EXPECT_EQ(&booster->VFX()->GetTransform().Parent()->Owner(), character.Object);

    // Something else changes them meanwhile; the end still puts back the configured values.
    jump->SetForce(0.01f);
    // These values tell restoring from undoing. An end that merely divided by three would leave
    // the jump at about 0.0033 and the push at about 0.33, not at their defaults.
    push->SetForce(1.0f);
    // Five seconds at 60 frames a second, and two frames to spare for the end to take effect.
    Frames(5 * 60 + 2);
    EXPECT_FALSE(booster->IsActive());
    EXPECT_FLOAT_EQ(jump->Force(), jump->DefaultForce());
    EXPECT_FLOAT_EQ(push->Force(), push->DefaultForce());
    EXPECT_EQ(booster->VFX(), nullptr);
}

TEST_F(PowerUpTest, TheShieldShowsItsBubbleOnTheCharacterAndKeepsTheLavaOffUntilItEnds)
{
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    Frames(2);
    auto* shield = character.PowerUp<Game::PowerUps::Shield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(LavaObject::IsShieldActive(*character.Base));
    // The bubble was made hidden at spawn: the start only switches it on.
    const int children = character.Object->GetTransform().ChildCount();
    ASSERT_TRUE(character.Framework->TryStartPowerUp(shield));
    // Asks the lava's own check and needs no lava in the scene. It must answer yes at once, before
    // another frame runs.
    EXPECT_TRUE(LavaObject::IsShieldActive(*character.Base));
    ASSERT_NE(shield->VFX(), nullptr);
    EXPECT_EQ(&shield->VFX()->GetTransform().Parent()->Owner(), character.Object);
    // An unchanged count shows that the start added no object to the character.
    EXPECT_EQ(character.Object->GetTransform().ChildCount(), children);
    Frames(5 * 60 + 2);
    EXPECT_FALSE(LavaObject::IsShieldActive(*character.Base));
    EXPECT_EQ(shield->VFX(), nullptr);
}

TEST_F(PowerUpTest, ShieldedInvisibleAndDeadCharactersCannotBeKnockedOver)
{
    struct Case
    {
        const char* Name;
        void (*Prepare)(const Character&);
        // The boosted case expects true: having some power-up running is not what protects a
        // character, only certain kinds do.
        bool Pushable;
    } cases[] = {
        {"standing", [](const Character&) {}, true},
        {"shielded", [](const Character& c) { c.Framework->TryStartPowerUp<Game::PowerUps::Shield>(); }, false},
        {"invisible", [](const Character& c) { c.Framework->TryStartPowerUp<Game::PowerUps::Invisibility>(); }, false},
        {"boosted", [](const Character& c) { c.Framework->TryStartPowerUp<Game::PowerUps::Booster>(); }, true},
        {"dead", [](const Character& c) { c.Base->Health()->Die(glm::vec3(0.0f), glm::vec3(0.0f), nullptr); }, false},
    };
    for (const Case& c : cases)
    {
        Character character = Spawn({0.0f, 0.0f, 0.0f});
        Frames(2);
        c.Prepare(character);
        // No frame runs between the preparation and this question, so the protection has to hold
        // from the moment of the start or the death.
        EXPECT_EQ(PushCharacter::CanPushCharacter(*character.Framework), c.Pushable) << c.Name;
        Runtime().Destroy(*character.Object);
        Frame();
    }
}

} // namespace
