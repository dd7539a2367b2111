// The ability list's rules: priority, blocking, concurrency, forced starts, re-starts, automatic
// start and stop, button tests, and the animator's ability parameters.

#include "AbilityScene.h"

#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkInputBridge.h"
#include "kitbase/Events/EventHandler.h"

#include <string>
#include <utility>
#include <vector>

using namespace AbilityScene;

namespace
{

// Exercises the ability list with probes whose rules are plain fields that a test can change
// between calls. The list asks a probe whether it may start, stop, block or stop others, and the
// probe counts its starts and stops. A probe's index is its priority, with 0 the highest.
// SpawnProbes fills the list and must run before P is used; the tests then start and stop probes
// by hand, let automatic ones run by stepping, or put fake buttons to them.
class Probe : public Ability
{
public:
    bool Concurrent = false;
    bool MultipleStarts = false;
    bool StartAllowed = true;
    bool StopAllowed = true;
    // Blocks and Stops each name at most one ability, compared by address; left null, they match
    // no real ability.
    const Ability* Blocks = nullptr;
    const Ability* Stops = nullptr;
    int StartCount = 0;
    int StopCount = 0;

    bool IsConcurrent() const override { return Concurrent; }
    bool CanReceiveMultipleStarts() const override { return MultipleStarts; }
    // The base rule still applies, so StartAllowed can only forbid a start that the base would
    // permit. CanStopAbility below leaves the base out and answers from the field alone.
    bool CanStartAbility() override { return Ability::CanStartAbility() && StartAllowed; }
    bool CanStopAbility() override { return StopAllowed; }
    bool ShouldBlockAbilityStart(Ability* starting) override { return starting == Blocks; }
    bool ShouldStopActiveAbility(Ability* active) override { return active == Stops; }

protected:
    void OnAbilityStarted() override { ++StartCount; }
    void OnAbilityStopped() override { ++StopCount; }
};

// Keeps the events in order of arrival, which shows a stop between two starts where counters could
// not.
class ActiveLog
{
public:
    void OnCharacterAbilityActive(Ability* ability, bool active) { Entries.emplace_back(ability, active); }
    std::vector<std::pair<Ability*, bool>> Entries;
};

class AbilityFrameworkTest : public Fixture
{
protected:
    // Probes at indices 0..count-1.
    Character SpawnProbes(int count)
    {
        Character character = Spawn({0.0f, 0.0f, 0.0f}, 0.0f,
                                    [&](Engine::SceneObject&, CharacterAbilities& list)
                                    {
                                        for (int i = 0; i < count; ++i)
                                        {
                                            list.AddAbility<Probe>();
                                        }
                                    });
        for (int i = 0; i < count; ++i)
        {
            // Taken from the spawned character, because the lambda above fills the template's
            // list. The cast holds since that lambda adds nothing but probes.
            m_Probes.push_back(static_cast<Probe*>(character.Abilities->Abilities()[i].get()));
        }
        return character;
    }
    Probe& P(int index) { return *m_Probes[index]; }

    // The pointers are not owned here; the character's list holds the probes. A second SpawnProbes
    // would append, leaving P(0) with the first character.
    std::vector<Probe*> m_Probes;
};

TEST_F(AbilityFrameworkTest, AHigherPriorityExclusiveAbilityRefusesALowerOneAndALowerOneGivesWay)
{
    Character character = SpawnProbes(2);
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(0)));
    EXPECT_FALSE(character.Abilities->TryStartAbility(&P(1)));
    EXPECT_TRUE(P(0).IsActive());

    ASSERT_TRUE(character.Abilities->TryStopAbility(&P(0)));
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(1)));
    P(1).StopAllowed = false; // the priority stop is forced
    EXPECT_TRUE(character.Abilities->TryStartAbility(&P(0)));
    EXPECT_FALSE(P(1).IsActive());
    EXPECT_EQ(P(1).StopCount, 1);
    EXPECT_EQ(character.Abilities->ActiveAbilities(), std::vector<Ability*>{&P(0)});
}

TEST_F(AbilityFrameworkTest, ConcurrentAbilitiesIgnorePriority)
{
    Character character = SpawnProbes(3);
    P(1).Concurrent = true;
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(1)));
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(2))); // exclusive, below a concurrent one
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(0))); // stops 2, leaves 1
    EXPECT_TRUE(P(1).IsActive());
    EXPECT_FALSE(P(2).IsActive());
    // The active list follows the order of starting and not the index: 1 started before 0.
    EXPECT_EQ(character.Abilities->ActiveAbilities(), (std::vector<Ability*>{&P(1), &P(0)}));
}

TEST_F(AbilityFrameworkTest, BlockingAndStoppingRelateAbilitiesWhateverTheirPriority)
{
    Character character = SpawnProbes(3);
    P(2).Concurrent = true;
    P(2).Blocks = &P(0);
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(2)));
    EXPECT_FALSE(character.Abilities->TryStartAbility(&P(0)));
    // The blocker has the lower priority of the two, so neither priority nor force gets past it.
    EXPECT_FALSE(character.Abilities->TryStartAbility(&P(0), true)); // force does not pass a blocker

    P(1).Concurrent = true;
    P(1).Stops = &P(2);
    // Both probes are concurrent, so priority would let 2 go on; Stops alone ends it.
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(1)));
    EXPECT_FALSE(P(2).IsActive());
    EXPECT_EQ(P(2).StopCount, 1);
}

TEST_F(AbilityFrameworkTest, ForceSkipsOnlyTheAbilitysOwnStartRule)
{
    Character character = SpawnProbes(2);
    P(1).StartAllowed = false;
    EXPECT_FALSE(character.Abilities->TryStartAbility(&P(1)));
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(1), true));
    ASSERT_TRUE(character.Abilities->TryStopAbility(&P(1)));

    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(0)));
    EXPECT_FALSE(character.Abilities->TryStartAbility(&P(1), true)); // not past a higher priority
    EXPECT_FALSE(P(1).IsActive());
}

TEST_F(AbilityFrameworkTest, ARestartStopsTheAbilityAndStartsItAgain)
{
    Character character = SpawnProbes(1);
    ActiveLog log;
    auto action = Kitbase::Action<Ability*, bool>::Bind(&log, &ActiveLog::OnCharacterAbilityActive);
    Kitbase::EventHandler::Subscribe(*character.Object, CharacterEvents::OnCharacterAbilityActive, action);
    EXPECT_FALSE(character.Abilities->TryStopAbility(&P(0))); // not active
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(0)));
    // Already active and without MultipleStarts, so the call is refused and leaves no entry in the
    // log.
    EXPECT_FALSE(character.Abilities->TryStartAbility(&P(0)));
    P(0).MultipleStarts = true;
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(0)));
    EXPECT_EQ(P(0).StartCount, 2);
    EXPECT_EQ(P(0).StopCount, 1);
    EXPECT_TRUE(P(0).IsActive());
    const std::vector<std::pair<Ability*, bool>> expected{{&P(0), true}, {&P(0), false}, {&P(0), true}};
    // The first start logs true, the refused one nothing, and the restart false and then true: two
    // starts and one stop.
    EXPECT_EQ(log.Entries, expected);
    EXPECT_EQ(character.Abilities->ActiveAbilities().size(), 1u);
    Kitbase::EventHandler::Unsubscribe(*character.Object, CharacterEvents::OnCharacterAbilityActive, action);
}

TEST_F(AbilityFrameworkTest, AutomaticAbilitiesStartAndStopInTheFirstStepTheyMay)
{
    SpawnProbes(1);
    P(0).SetStartType(AbilityStartType::Automatic);
    P(0).SetStopType(AbilityStopType::Automatic);
    P(0).StartAllowed = false;
    Steps(Runtime(), 3);
    EXPECT_FALSE(P(0).IsActive());
    P(0).StartAllowed = true;
    // Stopping is forbidden before the probe may start, so the checks that follow see the start by
    // itself.
    P(0).StopAllowed = false;
    Steps(Runtime(), 1);
    EXPECT_TRUE(P(0).IsActive());
    Steps(Runtime(), 3);
    EXPECT_TRUE(P(0).IsActive());
    P(0).StopAllowed = true;
    // Starting is forbidden again together with allowing the stop; otherwise the automatic start
    // could bring the probe straight back.
    P(0).StartAllowed = false;
    Steps(Runtime(), 1);
    EXPECT_FALSE(P(0).IsActive());
}

TEST_F(AbilityFrameworkTest, AnimatorIndexFollowsTheLastIndexedActiveAbility)
{
    Character character = SpawnProbes(3);
    for (int i = 0; i < 3; ++i)
    {
        // Concurrent, so that 0 does not refuse 1 and 2 and all three can be active together.
        P(i).Concurrent = true;
    }
    P(0).SetAbilityIndexParameter(3);
    P(1).SetAbilityIndexParameter(7);
    character.Monitor->SetAbilityIntDataParameter(5);
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(0)));
    EXPECT_EQ(character.Animator->GetInteger("AbilityIndex"), 3);
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(1)));
    ASSERT_TRUE(character.Abilities->TryStartAbility(&P(2))); // no parameter: changes nothing
    EXPECT_EQ(character.Animator->GetInteger("AbilityIndex"), 7);
    ASSERT_TRUE(character.Abilities->TryStopAbility(&P(2)));
    // Stopping 2, which has no index parameter, must leave the integer data set above alone.
    EXPECT_EQ(character.Animator->GetInteger("AbilityIntData"), 5);
    ASSERT_TRUE(character.Abilities->TryStopAbility(&P(1)));
    // AbilityIndex goes 3, then 7, back to 3 when 1 stops because 0 is still active, and to -1
    // when nothing indexed is left. The integer data drops to -1 as soon as 1 stops and does not
    // wait for 0.
    EXPECT_EQ(character.Animator->GetInteger("AbilityIndex"), 3);
    EXPECT_EQ(character.Animator->GetInteger("AbilityIntData"), -1);
    ASSERT_TRUE(character.Abilities->TryStopAbility(&P(0)));
    EXPECT_EQ(character.Animator->GetInteger("AbilityIndex"), -1);
}

// Answers for "Jump" alone; under any other name the button reads as untouched.
class FakeButtons : public INetworkInputBridge
{
public:
    bool Held = false;
    bool Down = false;
    bool Up = false;
    bool GetButton(std::string_view name) const override { return name == "Jump" && Held; }
    bool GetButtonDown(std::string_view name) const override { return name == "Jump" && Down; }
    bool GetButtonUp(std::string_view name) const override { return name == "Jump" && Up; }
};

struct ButtonCase
{
    AbilityStartType Start;
    AbilityStopType Stop;
    bool Held, Down, Up;
    bool Starts, StopsIt;
};

TEST_F(AbilityFrameworkTest, ButtonTestsFollowTheStartAndStopTypes)
{
    using St = AbilityStartType;
    using Sp = AbilityStopType;
    // ButtonDown needs the press itself, so holding (row two) does nothing, while
    // ButtonDownContinuous starts on a held button. ButtonUp stops on the release. Manual and
    // Automatic ignore the buttons even with all three states set.
    const ButtonCase cases[] = {
        {St::ButtonDown, Sp::ButtonDown, true, true, false, true, true},
        {St::ButtonDown, Sp::ButtonDown, true, false, false, false, false},
        {St::ButtonDownContinuous, Sp::ButtonUp, true, false, false, true, false},
        {St::ButtonDownContinuous, Sp::ButtonUp, false, false, true, false, true},
        {St::Manual, Sp::Manual, true, true, true, false, false},
        {St::Automatic, Sp::Automatic, true, true, true, false, false},
    };
    SpawnProbes(2);
    Probe& named = P(0);
    Probe& unnamed = P(1);
    // "Jump" comes second, so the test passes only if the search goes on beyond the first name.
    named.SetInputNames({"Crouch", "Jump"});
    for (const ButtonCase& c : cases)
    {
        FakeButtons input;
        input.Held = c.Held;
        input.Down = c.Down;
        input.Up = c.Up;
        // Both probes get the same types, so the missing input names are what makes the unnamed
        // one answer false.
        for (Probe* probe : {&named, &unnamed})
        {
            probe->SetStartType(c.Start);
            probe->SetStopType(c.Stop);
        }
        // These calls only ask; no probe is started, so one row does not affect the next.
        EXPECT_EQ(named.CanInputStartAbility(input), c.Starts) << static_cast<int>(c.Start);
        EXPECT_EQ(named.CanInputStopAbility(input), c.StopsIt) << static_cast<int>(c.Stop);
        EXPECT_FALSE(unnamed.CanInputStartAbility(input));
        EXPECT_FALSE(unnamed.CanInputStopAbility(input));
    }
}

} // namespace
