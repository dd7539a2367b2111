// The monetization side's named-event table: actions run last added first, the same action may be
// added twice, and a name goes once its last action is removed.

#include "kitbase/Singletons/KitbaseDomain.h"
#include "monetization/MonetizationEventHandler.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Monetization::MonetizationEventHandler;

// Collects one letter per call, so its text is the order in which the actions ran. It is shared by
// both functions and must be emptied before each run that is compared.
std::string g_Calls;
void A()
{
    g_Calls += "a";
}
void B()
{
    g_Calls += "b";
}

TEST(MonetizationEventTable, ActionsRunLastFirstAndANameGoesWithItsLastAction)
{
    Kitbase::KitbaseDomain::Reset();
    g_Calls.clear();
    const char* name = MonetizationEventHandler::GameLoadedEvent;
    MonetizationEventHandler::Subscribe(name, Kitbase::Action<>(&A));
    MonetizationEventHandler::Subscribe(name, Kitbase::Action<>(&B));
    MonetizationEventHandler::Subscribe(name, Kitbase::Action<>(&A));
    MonetizationEventHandler::Execute(name);
    // The list is a, b, a; read from its end it gives "aba".
    EXPECT_EQ(g_Calls, "aba");

    MonetizationEventHandler::Unsubscribe(name, Kitbase::Action<>(&A));
    g_Calls.clear();
    MonetizationEventHandler::Execute(name);
    // Without its first entry the list is b, a, which runs as "ab". Had the last entry gone
    // instead, a, b would have run as "ba".
    EXPECT_EQ(g_Calls, "ab") << "the first entry equal to the action goes";

    MonetizationEventHandler::Unsubscribe(name, Kitbase::Action<>(&B));
    MonetizationEventHandler::Unsubscribe(name, Kitbase::Action<>(&A));
    EXPECT_EQ(MonetizationEventHandler::GetActionsByName(name), nullptr);
    // Running or unsubscribing an unknown name does nothing and leaves no entry behind, as the
    // empty table shows.
    MonetizationEventHandler::Execute("NoSuchEvent");
    MonetizationEventHandler::Unsubscribe("NoSuchEvent", Kitbase::Action<>(&A));
    EXPECT_TRUE(MonetizationEventHandler::EventTable().empty());
    Kitbase::KitbaseDomain::Reset();
}

} // namespace
