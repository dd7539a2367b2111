// The interact ability with an interactable that comes into and goes out of reach.

#include "AbilityScene.h"

#include "controller/Character/Abilities/IInteractable.h"
#include "controller/Events/Events.h"
#include "engine/physics/SphereCollider.h"
#include "framework/Character/Abilities/Interact.h"
#include "kitbase/Events/EventHandler.h"

#include <vector>

using namespace AbilityScene;
using Framework::Character::Abilities::Interact;

namespace
{

// Walks the interact ability through reaching, using and leaving a lever, and checks the events
// the character raises on the way. The test passes the lever's collider to the overlap callbacks
// itself, so nothing has to move into reach. The lever counts its uses, while the log keeps the
// event values in order.
class Lever : public Engine::Component, public IInteractable
{
public:
    Engine::SceneObject* SceneObject() const override { return &Owner(); }
    void Interact(BaseCharacter*) override { ++Uses; }
    bool CanInteract(BaseCharacter*) override { return Usable; }
    int Uses = 0;
    bool Usable = true;
};

class CanInteractLog
{
public:
    void OnCharacterCanInteract(bool value) { Values.push_back(value); }
    std::vector<bool> Values;
};

class InteractTest : public Fixture
{
};

TEST_F(InteractTest, ReachUseAndLeaveAnInteractable)
{
    Character character = Spawn({0.0f, 0.0f, 0.0f}, 0.0f,
                                [](Engine::SceneObject&, CharacterAbilities& list)
                                { list.AddAbility<Interact>().SetStopType(AbilityStopType::Automatic); });
    CanInteractLog log;
    // The action is bound to the local log, so it has to be unsubscribed before the test returns.
    auto action = Kitbase::Action<bool>::Bind(&log, &CanInteractLog::OnCharacterCanInteract);
    Kitbase::EventHandler::Subscribe(*character.Object, Events::OnCharacterCanInteract, action);
    Engine::SceneObject& object = Engine::SceneObject::Create("Lever");
    Lever& lever = object.AddComponent<Lever>();
    Engine::SphereCollider& trigger = object.AddComponent<Engine::SphereCollider>();
    Interact& interact = *character.Get<Interact>();

    // With nothing detected yet, the start is refused.
    EXPECT_FALSE(character.Abilities->TryStartAbility(&interact));
    interact.OnOverlapBegin(trigger);
    // The callback was given the collider, but what is detected is the object that carries it.
    EXPECT_EQ(interact.DetectedObject(), &object);
    ASSERT_TRUE(character.Abilities->TryStartAbility(&interact));
    EXPECT_EQ(lever.Uses, 1);
    Steps(Runtime(), 1); // stops by itself; the lever is still usable, so still in reach
    EXPECT_FALSE(interact.IsActive());
    EXPECT_EQ(interact.DetectedObject(), &object);
    interact.OnOverlapEnd(trigger);
    EXPECT_EQ(interact.DetectedObject(), nullptr);
    // In order: true when the lever comes into reach, false when its use starts, true again once
    // the ability has stopped, and false when the overlap ends.
    EXPECT_EQ(log.Values, (std::vector<bool>{true, false, true, false}));
    Kitbase::EventHandler::Unsubscribe(*character.Object, Events::OnCharacterCanInteract, action);
}

} // namespace
