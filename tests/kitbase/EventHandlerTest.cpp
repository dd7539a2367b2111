// The event bus: newest-first live walk, callback identity, exact signatures, table cleanup, scope
// isolation, destroyed targets, and raises that allocate nothing.

#include "AllocationCounter.h"
#include "KitbaseFixture.h"
#include "kitbase/Events/EventHandler.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>

using Kitbase::Action;
using Kitbase::EventHandler;
using Kitbase::EventName;

namespace
{

// Records its tag in a shared log when called; an optional step runs after that (a test's plan
// for what the handler does during the raise).
class Probe : public Engine::Component
{
public:
    // The log is held by reference, so probes given the same string write into one sequence, and
    // the order of the letters is the order of the calls.
    Probe(char tag, std::string& log) : m_Tag(tag), m_Log(log) {}

    void Fire() { Record(); }
    // Adds a sign to the tag, "A+" for true and "A-" for false, so the log shows the argument as
    // well as the call.
    void OnFlag(bool value) { Record(value ? "+" : "-"); }
    void OnAmount(float amount) { m_Last = amount; Record(); }
    // Takes a double so that it can be bound under the same event name as OnAmount while having
    // another signature; the log tag tells which of the two ran.
    void OnAmountDouble(double amount) { m_Last = static_cast<float>(amount); Record(); }
    // Counts instead of logging, because a growing log string could allocate and the allocation
    // test would see it.
    void OnDeath(glm::vec3, glm::vec3, Engine::SceneObject*) { ++m_Calls; }
    void Count() { ++m_Calls; }

    // Builds a new Action on each call. Passing a second one to Unsubscribe still finds the first,
    // since callbacks compare by target and function.
    Action<> FireAction() { return Action<>::Bind(this, &Probe::Fire); }

    // Runs after the tag is written, so letters added by a nested raise come after this probe's
    // own.
    std::function<void()> Then;
    float m_Last = 0.0f;
    int m_Calls = 0;

private:
    void Record(const char* suffix = "")
    {
        m_Log += m_Tag;
        m_Log += suffix;
        if (Then)
        {
            Then();
        }
    }

    char m_Tag;
    std::string& m_Log;
};

struct BaseThing
{
    virtual ~BaseThing() = default;
};
struct DerivedThing : BaseThing
{
};

// Has one handler and one counter per pointer type. DerivedThing* converts to BaseThing*
// implicitly, so separate counters are needed to show that a raise did not reach the other
// handler.
class PointerProbe : public Engine::Component
{
public:
    void OnBase(BaseThing*) { ++BaseCalls; }
    void OnDerived(DerivedThing*) { ++DerivedCalls; }
    int BaseCalls = 0;
    int DerivedCalls = 0;
};

// A free function has no target object to count in, so the count is global. It outlives a single
// test and has to be zeroed before use.
int g_FreeCalls = 0;
void FreeHandler()
{
    ++g_FreeCalls;
}

// The template arguments fix the signature: Ping carries nothing and Amount carries one float.
constexpr EventName<> Ping{"Ping"};
constexpr EventName<float> Amount{"Amount"};

class EventHandlerTest : public KitbaseTesting::KitbaseFixture
{
protected:
    // Each call makes a new scene object named after the tag. The reference stays valid until that
    // object is destroyed.
    Probe& MakeProbe(char tag) { return Engine::SceneObject::Create(std::string(1, tag)).AddComponent<Probe>(tag, log); }

    // Destroyed before the runtime in the base class, so probes must not be fired during shutdown.
    std::string log;
};

// Subscribing in the order A, B, C and reading back "CBA" shows that the walk goes from the last
// entry to the first.
TEST_F(EventHandlerTest, NewestSubscriberRunsFirst)
{
    Probe& a = MakeProbe('A');
    Probe& b = MakeProbe('B');
    Probe& c = MakeProbe('C');
    for (Probe* probe : {&a, &b, &c})
    {
        EventHandler::Subscribe(Ping, probe->FireAction());
    }
    EventHandler::Execute(Ping);
    EXPECT_EQ(log, "CBA");
}

// Each row changes the list at a known point of the first raise. The second raise then shows what
// the list looks like afterwards.
TEST_F(EventHandlerTest, ChangesDuringARaiseFollowTheLiveList)
{
    struct Case
    {
        const char* What;
        // Which probe acts during the first raise, and what it does (a: 0, b: 1, c: 2).
        int Actor;
        std::function<void(Probe& a, Probe& b, Probe& c, Probe& d)> Step;
        const char* FirstRaise;
        const char* SecondRaise;
    };
    // Calls run C, B, A. When B removes C, C has already run, so the first raise is still "CBA"
    // and B must not run twice. When C removes A, the walk has not reached it, so the raise ends
    // at "CB". When B adds D, D lands on the newest end, which the walk has passed, so it first
    // runs in the next raise: "DCBA".
    const Case cases[] = {
        {"self-removal", 1, [](Probe&, Probe& b, Probe&, Probe&) { EventHandler::Unsubscribe(Ping, b.FireAction()); },
         "CBA", "CA"},
        {"removing an entry above", 1,
         [](Probe&, Probe&, Probe& c, Probe&) { EventHandler::Unsubscribe(Ping, c.FireAction()); }, "CBA", "BA"},
        {"removing an entry below neither repeats nor calls it", 2,
         [](Probe& a, Probe&, Probe&, Probe&) { EventHandler::Unsubscribe(Ping, a.FireAction()); }, "CB", "CB"},
        {"subscribing during a raise", 1,
         [](Probe&, Probe&, Probe&, Probe& d) { EventHandler::Subscribe(Ping, d.FireAction()); }, "CBA", "DCBA"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.What);
        // Probes of the previous row still exist and are still subscribed to Ping, so without this
        // their letters would mix into the next row's log.
        EventHandler::Clear();
        Probe& a = MakeProbe('A');
        Probe& b = MakeProbe('B');
        Probe& c = MakeProbe('C');
        Probe& d = MakeProbe('D');
        Probe* probes[] = {&a, &b, &c};
        for (Probe* probe : probes)
        {
            EventHandler::Subscribe(Ping, probe->FireAction());
        }
        // Limits the step to the first raise. Without it the subscribing row would add a second
        // entry for D during the second raise.
        bool done = false;
        // The lambda captures this pass's locals by reference, so the probe must not fire once the
        // pass has ended. The Clear at the top of the next pass takes it off the bus in time.
        probes[test.Actor]->Then = [&] {
            if (!done)
            {
                done = true;
                test.Step(a, b, c, d);
            }
        };
        log.clear();
        EventHandler::Execute(Ping);
        EXPECT_EQ(log, test.FirstRaise);
        log.clear();
        EventHandler::Execute(Ping);
        EXPECT_EQ(log, test.SecondRaise);
    }
}

// The list becomes empty while a raise is still walking it. If the nested raise could still see
// the entry, the handler would call itself without end; the single "A" shows that it does not.
TEST_F(EventHandlerTest, TheOnlyHandlerRemovingItselfLeavesNoListBehind)
{
    Probe& a = MakeProbe('A');
    Engine::SceneObject& owner = Engine::SceneObject::Create("owner");
    EventHandler::Subscribe(owner, Ping, a.FireAction());
    a.Then = [&] {
        EventHandler::Unsubscribe(owner, Ping, a.FireAction());
        EventHandler::Execute(owner, Ping); // a nested raise sees the entry as gone
    };
    EventHandler::Execute(owner, Ping);
    EXPECT_EQ(log, "A");
    // The owner's whole map is gone, not just the list for Ping.
    EXPECT_TRUE(EventHandler::EventTable().empty());
}

// B is newer, so it runs first and empties the tables. A was subscribed when the raise began but
// is not reached.
TEST_F(EventHandlerTest, ClearDuringARaiseStopsTheRestOfIt)
{
    Probe& a = MakeProbe('A');
    Probe& b = MakeProbe('B');
    EventHandler::Subscribe(Ping, a.FireAction());
    EventHandler::Subscribe(Ping, b.FireAction());
    b.Then = [] { EventHandler::Clear(); };
    EventHandler::Execute(Ping);
    EXPECT_EQ(log, "B");
    EXPECT_TRUE(EventHandler::GlobalEventTable().empty());
}

TEST_F(EventHandlerTest, CallbacksAreEqualByTargetAndFunction)
{
    Probe& a = MakeProbe('A');
    Probe& b = MakeProbe('B');
    EXPECT_TRUE(Action<>::Bind(&a, &Probe::Fire) == Action<>::Bind(&a, &Probe::Fire));
    EXPECT_FALSE(Action<>::Bind(&a, &Probe::Fire) == Action<>::Bind(&b, &Probe::Fire));
    // The same target with a different member function is a different callback, so a target can
    // have several handlers and remove them one at a time.
    EXPECT_FALSE(Action<>::Bind(&a, &Probe::Fire) == Action<>::Bind(&a, &Probe::Count));
    EXPECT_TRUE(Action<>(&FreeHandler) == Action<>(&FreeHandler));
    EXPECT_FALSE(Action<>(&FreeHandler) == Action<>::Bind(&a, &Probe::Fire));
    // Bound through a base class pointer: the same object and function.
    Engine::Component* asComponent = &a;
    // Casting back to Probe* yields the original address, so the two bindings have the same
    // target.
    EXPECT_TRUE(Action<>::Bind(static_cast<Probe*>(asComponent), &Probe::Fire) == Action<>::Bind(&a, &Probe::Fire));
}

TEST_F(EventHandlerTest, TheSameCallbackTwiceMakesTwoEntriesAndOneUnsubscribeRemovesOne)
{
    Probe& a = MakeProbe('A');
    EventHandler::Subscribe(Ping, a.FireAction());
    EventHandler::Subscribe(Ping, a.FireAction());
    EventHandler::Execute(Ping);
    EXPECT_EQ(log, "AA");
    EventHandler::Unsubscribe(Ping, a.FireAction());
    log.clear();
    EventHandler::Execute(Ping);
    EXPECT_EQ(log, "A");
    EventHandler::Unsubscribe(Ping, a.FireAction());
    // The second removal took the last entry, and the name left the table with it.
    EXPECT_FALSE(EventHandler::GlobalEventTable().contains("Ping"));
    EventHandler::Unsubscribe(Ping, a.FireAction()); // not subscribed: nothing happens
}

TEST_F(EventHandlerTest, OnlyEntriesOfTheExactArgumentTypesAreCalled)
{
    Probe& a = MakeProbe('A');
    Probe& d = MakeProbe('D');
    // Both entries live under one name and differ only in argument type, which has to match
    // exactly at the raise.
    EventHandler::Subscribe("Amount", Action<float>::Bind(&a, &Probe::OnAmount));
    EventHandler::Subscribe("Amount", Action<double>::Bind(&d, &Probe::OnAmountDouble));
    // The literal 2.5 is a double, but the explicit template argument makes this a float raise, so
    // D's handler is passed over.
    EventHandler::Execute<float>("Amount", 2.5);
    EXPECT_EQ(log, "A");
    EXPECT_FLOAT_EQ(a.m_Last, 2.5f);
    log.clear();
    EventHandler::Execute<double>("Amount", 3.0);
    EXPECT_EQ(log, "D");
    log.clear();
    // A raise without arguments matches neither the float nor the double entry.
    EventHandler::Execute("Amount");
    EXPECT_EQ(log, "");

    // A typed name converts the raise's argument to the declared type.
    log.clear();
    // The typed name has the same text, "Amount", so it reaches the entry subscribed by plain
    // string. Its declared float decides the match, although 1.25 is a double.
    EventHandler::Execute(Amount, 1.25);
    EXPECT_EQ(log, "A");
    EXPECT_FLOAT_EQ(a.m_Last, 1.25f);
}

TEST_F(EventHandlerTest, ABoolEntryIsNeitherCalledNorRemovedWithoutArguments)
{
    Probe& a = MakeProbe('A');
    EventHandler::Subscribe("Flag", Action<bool>::Bind(&a, &Probe::OnFlag));
    EventHandler::Execute("Flag");
    EXPECT_EQ(log, "");
    // Names the right target, but with another function and no argument type, so the bool entry
    // must stay.
    EventHandler::Unsubscribe("Flag", Action<>::Bind(&a, &Probe::Fire));
    EventHandler::Execute<bool>("Flag", true);
    EXPECT_EQ(log, "A+");
}

// Matching goes by the type named at the raise, not by what the pointer points to: both raises
// pass the same DerivedThing, and each reaches one handler.
TEST_F(EventHandlerTest, BaseAndDerivedPointerTypesDoNotMatch)
{
    PointerProbe& probe = Engine::SceneObject::Create("p").AddComponent<PointerProbe>();
    EventHandler::Subscribe("Thing", Action<BaseThing*>::Bind(&probe, &PointerProbe::OnBase));
    EventHandler::Subscribe("Thing", Action<DerivedThing*>::Bind(&probe, &PointerProbe::OnDerived));
    DerivedThing thing;
    EventHandler::Execute<DerivedThing*>("Thing", &thing);
    EXPECT_EQ(probe.BaseCalls, 0);
    EXPECT_EQ(probe.DerivedCalls, 1);
    EventHandler::Execute<BaseThing*>("Thing", &thing);
    EXPECT_EQ(probe.BaseCalls, 1);
    EXPECT_EQ(probe.DerivedCalls, 1);
}

// A typed name refuses a callback of another signature at compile time.
template <class A>
concept SubscribableToAmount = requires(A action) { EventHandler::Subscribe(Amount, action); };
static_assert(SubscribableToAmount<Action<float>>);
// The concept is false when the call is rejected during overload resolution. A static_assert
// inside the body of Subscribe would not be seen here, and these lines would then fail.
static_assert(!SubscribableToAmount<Action<double>>);
static_assert(!SubscribableToAmount<Action<>>);

TEST_F(EventHandlerTest, ListsAndOwnerMapsLeaveTheTablesWhenEmptied)
{
    Probe& a = MakeProbe('A');
    Engine::SceneObject& owner = Engine::SceneObject::Create("owner");
    EventHandler::Execute(Ping);
    EventHandler::Execute(owner, Ping);
    EXPECT_TRUE(EventHandler::GlobalEventTable().empty()) << "a raise creates nothing";
    EXPECT_TRUE(EventHandler::EventTable().empty());

    EventHandler::Subscribe(owner, Ping, a.FireAction());
    EventHandler::Subscribe(owner, Amount, Action<float>::Bind(&a, &Probe::OnAmount));
    // Two names under one owner give an inner map of size 2. ASSERT stops the test here if the
    // setup is wrong, before the later size checks.
    ASSERT_EQ(EventHandler::EventTable().at(owner.InstanceId()).size(), 2u);
    EventHandler::Unsubscribe(owner, Ping, a.FireAction());
    // Removing Ping's last entry drops that name but keeps the owner, which still has Amount.
    EXPECT_EQ(EventHandler::EventTable().at(owner.InstanceId()).size(), 1u);
    EventHandler::Unsubscribe(owner, Amount, Action<float>::Bind(&a, &Probe::OnAmount));
    EXPECT_TRUE(EventHandler::EventTable().empty());
}

// All three probes listen to the same name. An owner's raise does not reach another owner or the
// global list, and a global raise does not reach the owners.
TEST_F(EventHandlerTest, ScopesAreIsolated)
{
    Probe& a = MakeProbe('A');
    Probe& b = MakeProbe('B');
    Probe& g = MakeProbe('G');
    Engine::SceneObject& first = Engine::SceneObject::Create("first");
    Engine::SceneObject& second = Engine::SceneObject::Create("second");
    EventHandler::Subscribe(first, Ping, a.FireAction());
    EventHandler::Subscribe(second, Ping, b.FireAction());
    EventHandler::Subscribe(Ping, g.FireAction());
    EventHandler::Execute(first, Ping);
    EXPECT_EQ(log, "A");
    log.clear();
    EventHandler::Execute(second, Ping);
    EXPECT_EQ(log, "B");
    log.clear();
    EventHandler::Execute(Ping);
    EXPECT_EQ(log, "G");
}

TEST_F(EventHandlerTest, EntriesOfADestroyedTargetAreSkippedAndStillUnsubscribable)
{
    Probe& a = MakeProbe('A');
    Probe& b = MakeProbe('B');
    EventHandler::Subscribe(Ping, a.FireAction());
    // Kept from before the destruction, since b can no longer be used to build an equal callback
    // afterwards.
    Action<> stale = b.FireAction();
    EventHandler::Subscribe(Ping, stale);
    runtime.Destroy(b.Owner());
    // Destroy takes effect with the frame, so one has to run before the target counts as gone.
    RunFrames(1);
    EventHandler::Execute(Ping);
    EXPECT_EQ(log, "A");
    EventHandler::Unsubscribe(Ping, stale);
    // One entry remains, A's: unsubscribing with the saved callback works although its target no
    // longer exists.
    EXPECT_EQ(EventHandler::GlobalEventTable().at("Ping").Count(), 1u);
}

TEST_F(EventHandlerTest, FreeFunctionsAreCallbacksToo)
{
    g_FreeCalls = 0;
    EventHandler::Subscribe(Ping, &FreeHandler);
    EventHandler::Execute(Ping);
    EventHandler::Unsubscribe(Ping, &FreeHandler);
    EventHandler::Execute(Ping);
    // The first raise counted one call; the raise after Unsubscribe added none.
    EXPECT_EQ(g_FreeCalls, 1);
}

TEST_F(EventHandlerTest, RaisesAllocateNothing)
{
    constexpr EventName<glm::vec3, glm::vec3, Engine::SceneObject*> Death{"OnCharacterDeath"};
    Engine::SceneObject& owner = Engine::SceneObject::Create("owner");
    Probe* probes[10];
    for (Probe*& probe : probes)
    {
        probe = &MakeProbe('P');
        EventHandler::Subscribe(owner, Death, Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(probe, &Probe::OnDeath));
        EventHandler::Subscribe(Ping, Action<>::Bind(probe, &Probe::Count));
    }
    // Opened after the setup, because creating objects and subscribing may allocate. Only the
    // raises below are measured.
    AllocationCounter::Scope scope;
    for (int i = 0; i < 100; ++i)
    {
        EventHandler::Execute(owner, Death, glm::vec3(1.0f), glm::vec3(0.0f, 2.0f, 0.0f), &owner);
        EventHandler::Execute(Ping);
        // Covers the path where the name is not found in the table.
        EventHandler::Execute("NobodyListens");
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    // Each of the 100 rounds calls OnDeath once and Count once, which gives 200 and proves that
    // the measured raises did reach their handlers.
    EXPECT_EQ(probes[0]->m_Calls, 200);
}

} // namespace
