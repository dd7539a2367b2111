#pragma once
// Names of the match-flow, gift, chat, power-up and animation-driven events, each carrying the
// argument types of its raises. Global events: the match flow and gifts; the rest are raised on a
// character's scene object.

#include "controller/Events/EventArgumentTypes.h"
#include "controller/Events/GameFinish.h"
#include "controller/Events/GameMatchResult.h"
#include "kitbase/Events/EventName.h"

class Events
{
public:
    template <class... Args> using Name = Kitbase::EventName<Args...>;

    static constexpr Name<> OnMatchWillStart{"OnMatchWillStart"};
    static constexpr Name<> OnMatchStarted{"OnMatchStarted"};
    // Declared for completeness; nothing raises or handles it.
    static constexpr Name<> OnMatchWillEnd{"OnMatchWillEnd"};
    static constexpr Name<Framework::GameMatchResult> OnMatchEnded{"OnMatchEnded"};
    static constexpr Name<bool> OnMatchPaused{"OnMatchPaused"};
    static constexpr Name<Framework::GameFinish> OnGameFinished{"OnGameFinished"};
    static constexpr Name<Framework::Chatting::ChatMessage*> OnFakeChatMessage{"OnFakeChatMessage"};
    static constexpr Name<Framework::Powerups::PowerUp*, bool> OnPowerUpStartStop{"OnPowerUpStartStop"};
    static constexpr Name<Framework::Gifts::GiftData*> OnCollectGift{"OnCollectGift"};
    static constexpr Name<bool> OnCharacterCanInteract{"OnCharacterCanInteract"};
    static constexpr Name<> OnAnimatorPushComplete{"OnAnimatorPushComplete"};
    static constexpr Name<> OnAnimatorPushStart{"OnAnimatorPushStart"};
    static constexpr Name<> OnAnimatorCastStart{"OnAnimatorCastStart"};
    static constexpr Name<> OnAnimatorCastComplete{"OnAnimatorCastComplete"};
    static constexpr Name<bool> OnCharacterStartStopPushed{"OnCharacterStartStopPushed"};
};
