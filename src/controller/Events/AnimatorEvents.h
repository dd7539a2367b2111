#pragma once
// Names of the argument-less events that animation clips fire on a character's scene object and the
// animator monitor forwards to the bus.

#include "kitbase/Events/EventName.h"

class AnimatorEvents
{
public:
    template <class... Args> using Name = Kitbase::EventName<Args...>;

    static constexpr Name<> OnCharacterAnimatorClimbingComplete{"OnCharacterAnimatorClimbingComplete"};
    static constexpr Name<> OnCharacterAnimatorPushRevealComplete{"OnCharacterAnimatorPushRevealComplete"};
    // Declared for completeness; nothing raises or handles it.
    static constexpr Name<> OnAnimatorJump{"OnAnimatorJump"};
};
