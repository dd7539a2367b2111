/*
 * Fills the chat window with a scripted run of messages, moved on from OnUpdate. It waits for an
 * active chat window, opens it in one update and from the next one posts on a countdown. m_Posted
 * is both the progress count and the place in the script that picks the speaker and the kind of
 * message.
 */
#include "app/ChatScreenShowcase.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/Events.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Chatting/Chat.h"
#include "framework/Chatting/FakeChat.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/UI/Chat/UIChat.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{

void ChatScreenShowcase::OnUpdate()
{
    if (m_Posted >= Messages)
    {
        return;
    }
    auto* chat = Engine::Runtime::Current().FindObjectOfType<Framework::UI::UIChat>();
    // The window empties itself as the match starts: wait until the match screen is up.
    if (!chat || !chat->Owner().ActiveInHierarchy())
    {
        return;
    }
    if (!m_Opened)
    {
        m_Opened = true;
        chat->ShowOrHide(true);
        return;
    }
    m_Wait -= Engine::Time::DeltaTime();
    if (m_Wait > 0.0f)
    {
        return;
    }
    // m_Wait starts at zero, so the first message does not wait; later ones are spaced by
    // Interval.
    m_Wait = Interval;
    if (m_Posted == 3)
    {
        chat->Send("Anyone else think the lava is faster today?");
    }
    else
    {
        PostNext();
    }
    // Counts turns, not messages sent: a turn in which PostNext finds no speaker or message is
    // used up too, so the run still ends.
    ++m_Posted;
}

void ChatScreenShowcase::PostNext()
{
    const Framework::FrameworkManager* manager = Framework::FrameworkManager::Instance();
    const Framework::GameMatch* match = manager ? manager->CurrentMatch() : nullptr;
    Framework::Chatting::FakeChat* fake = Framework::Chatting::FakeChat::Instance();
    if (!match || !fake || match->Characters().size() < 2)
    {
        return;
    }
    // Bots in turn (position 0 is the player); every third one posts a sticker.
    const auto& characters = match->Characters();
    // Skips position 0 and wraps around: with five characters, m_Posted 2 gives 1 + 2 % 4 = 3 and
    // m_Posted 4 gives 1 + 4 % 4 = 1. The size check above keeps the divisor from being zero.
    const size_t index = 1 + static_cast<size_t>(m_Posted) % (characters.size() - 1);
    const BaseCharacter* bot = characters[index].Get();
    auto* character = bot ? bot->GetComponent<Framework::Character::FrameworkCharacter>() : nullptr;
    if (!character)
    {
        return;
    }
    std::optional<Framework::Chatting::ChatMessage> message =
        fake->GetFakeMessage(*character, m_Posted % 3 == 1 ? 0.0f : 1.0f);
    if (!message)
    {
        return;
    }
    if (Framework::Chatting::Chat* channel = fake->GetChat())
    {
        channel->Send(*message);
    }
    Kitbase::EventHandler::Execute(character->Owner(), Events::OnFakeChatMessage, &*message);
}

} // namespace App
