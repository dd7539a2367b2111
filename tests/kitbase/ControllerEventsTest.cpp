// Every event-name constant's value equals its name, and names carry the argument types their
// raises pass.

#include "controller/Events/AnimatorEvents.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"

#include <gtest/gtest.h>
#include <string_view>
#include <type_traits>

namespace
{

// Pairs the text stored in an event constant with the spelling of the constant itself, using a
// macro that turns its second argument into a string, and a single loop compares the two halves.
// Both halves come from the same token, so renaming a constant without changing its text makes the
// test fail. The checks after the test run at compile time, so a changed argument type stops the
// build instead. A constant missing from the array is not checked, so a new event needs its own
// line there.
#define MS_EVENT_NAME(Class, Constant) {Class::Constant.Name(), #Constant}

TEST(ControllerEventsTest, EveryConstantIsItsOwnName)
{
    // MS_EVENT_NAME(Events, OnMatchPaused) becomes {Events::OnMatchPaused.Name(),
    // "OnMatchPaused"}. Holding both as string_view makes the comparison one of characters, not of
    // addresses.
    const std::pair<std::string_view, std::string_view> names[] = {
        MS_EVENT_NAME(Events, OnMatchWillStart),
        MS_EVENT_NAME(Events, OnMatchStarted),
        MS_EVENT_NAME(Events, OnMatchWillEnd),
        MS_EVENT_NAME(Events, OnMatchEnded),
        MS_EVENT_NAME(Events, OnMatchPaused),
        MS_EVENT_NAME(Events, OnGameFinished),
        MS_EVENT_NAME(Events, OnFakeChatMessage),
        MS_EVENT_NAME(Events, OnPowerUpStartStop),
        MS_EVENT_NAME(Events, OnCollectGift),
        MS_EVENT_NAME(Events, OnCharacterCanInteract),
        MS_EVENT_NAME(Events, OnAnimatorPushComplete),
        MS_EVENT_NAME(Events, OnAnimatorPushStart),
        MS_EVENT_NAME(Events, OnAnimatorCastStart),
        MS_EVENT_NAME(Events, OnAnimatorCastComplete),
        MS_EVENT_NAME(Events, OnCharacterStartStopPushed),
        MS_EVENT_NAME(CharacterEvents, OnCharacterIsGroundedChanged),
        MS_EVENT_NAME(CharacterEvents, OnCharacterAbilityActive),
        MS_EVENT_NAME(CharacterEvents, OnHeightChangeAdjustHeight),
        MS_EVENT_NAME(CharacterEvents, OnLocalCharacterSpawned),
        MS_EVENT_NAME(CharacterEvents, OnCharacterAttachLookSource),
        MS_EVENT_NAME(CharacterEvents, OnCharacterSkinChanged),
        MS_EVENT_NAME(CharacterEvents, OnCharacterDeath),
        MS_EVENT_NAME(CharacterEvents, OnCharacterPush),
        MS_EVENT_NAME(CharacterEvents, OnCharacterFreeze),
        MS_EVENT_NAME(CharacterEvents, OnCharacterRevive),
        MS_EVENT_NAME(CharacterEvents, OnPerspectiveChanged),
        MS_EVENT_NAME(AnimatorEvents, OnCharacterAnimatorClimbingComplete),
        MS_EVENT_NAME(AnimatorEvents, OnCharacterAnimatorPushRevealComplete),
        MS_EVENT_NAME(AnimatorEvents, OnAnimatorJump),
    };
    for (const auto& [value, name] : names)
    {
        // EXPECT rather than ASSERT lets the loop go on, so one run reports all the wrong names.
        EXPECT_EQ(value, name);
    }
}

#undef MS_EVENT_NAME

// The value types the match-flow events carry.
static_assert(std::is_same_v<std::remove_cvref_t<decltype(Events::OnMatchEnded)>,
                             Kitbase::EventName<Framework::GameMatchResult>>);
// decltype keeps a const that belongs to the declaration, and is_same_v would then be false, so
// remove_cvref_t strips it first.
static_assert(std::is_same_v<std::remove_cvref_t<decltype(Events::OnGameFinished)>,
                             Kitbase::EventName<Framework::GameFinish>>);
static_assert(std::is_same_v<std::remove_cvref_t<decltype(CharacterEvents::OnHeightChangeAdjustHeight)>,
                             Kitbase::EventName<float>>);
// Pins the number, so reordering the enumerators stops the build.
static_assert(static_cast<int>(Framework::GameFinish::Lose) == 1);

} // namespace
