// Death and revival of a character, and how the local player character registers itself.

#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/NetworkCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <gtest/gtest.h>

namespace
{

// Kills, revives, spawns and despawns a character made of three components, and checks what
// listeners see at the moment they are called. The fixture is itself the listener: its callbacks
// append to Lines, and the tests compare Lines with the expected calls in order. The death
// callbacks read Watched, so it must be set before a death is raised.
class CharacterHealthTest : public ::testing::Test
{
public:
    std::vector<std::string> Lines;
    CharacterHealth* Watched = nullptr;

    void OnDeathListener(glm::vec3, glm::vec3, Engine::SceneObject*) { Lines.push_back(Alive("death listener")); }
    void OnDeathEvent(glm::vec3, glm::vec3 force, Engine::SceneObject*)
    {
        // Only the x of the force is kept, cut to a whole number, which is enough to tell one Die
        // call from another.
        Lines.push_back(Alive("death event force " + std::to_string(static_cast<int>(force.x))));
    }
    void OnRevived() { Lines.push_back("revive event"); }
    void OnLocalSpawned(BaseCharacter* character)
    {
        // Local is read during the event, so the suffix appears only if the character was made
        // local before it was announced.
        Lines.push_back(std::string("local spawned") + (PlayerCharacter::Local() == character ? " (already local)" : ""));
    }

protected:
    void SetUp() override { Kitbase::KitbaseDomain::Reset(); }
    void TearDown() override { Kitbase::KitbaseDomain::Reset(); }

    std::string Alive(std::string what) const { return what + (Watched->IsAlive() ? " alive" : " dead"); }

    Engine::SceneObject& NewCharacter()
    {
        Engine::SceneObject& object = Engine::SceneObject::Create("character");
        object.AddComponent<NetworkCharacter>();
        object.AddComponent<CharacterHealth>();
        object.AddComponent<PlayerCharacter>();
        return object;
    }

    Engine::Runtime m_Runtime;
};

TEST_F(CharacterHealthTest, DyingTwiceKillsOnceAndTheCharacterIsDeadWhenListenersHearIt)
{
    Engine::SceneObject& character = NewCharacter();
    Watched = character.GetComponent<CharacterHealth>();
    // Death is heard by two routes, the health component's own event and the event sent through
    // the handler for this object. The expected lines also fix their order, the component's own
    // event first.
    Watched->OnDeathEvent().AddListener(
        Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(this, &CharacterHealthTest::OnDeathListener));
    Kitbase::EventHandler::Subscribe(
        character, CharacterEvents::OnCharacterDeath,
        Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(this, &CharacterHealthTest::OnDeathEvent));
    Kitbase::EventHandler::Subscribe(character, CharacterEvents::OnCharacterRevive,
                                     Kitbase::Action<>::Bind(this, &CharacterHealthTest::OnRevived));

    Watched->Die({0, 0, 0}, {3, 0, 0}, nullptr);
    // The forces differ so that a second death would show: if this call got through, lines with
    // force 4 would follow those of force 3.
    Watched->Die({0, 0, 0}, {4, 0, 0}, nullptr);
    EXPECT_EQ(Lines, (std::vector<std::string>{"death listener dead", "death event force 3 dead"}));

    Lines.clear();
    Watched->Revive();
    EXPECT_TRUE(Watched->IsAlive());
    Watched->Revive();
    EXPECT_EQ(Lines, (std::vector<std::string>{"revive event", "revive event"})) << "a revive of the living still runs";
}

TEST_F(CharacterHealthTest, ThePlayerIsAnnouncedBeforeItBecomesLocalAndReadsAsNoneOnceDestroyed)
{
    Kitbase::EventHandler::Subscribe(CharacterEvents::OnLocalCharacterSpawned,
                                     Kitbase::Action<BaseCharacter*>::Bind(this, &CharacterHealthTest::OnLocalSpawned));
    Engine::SceneObject& character = NewCharacter();
    auto* player = character.GetComponent<PlayerCharacter>();
    // Adding the component is not enough; the character counts as initialized only after
    // Initialize.
    EXPECT_FALSE(player->IsInitialized());
    player->Initialize(0);
    EXPECT_EQ(Lines, (std::vector<std::string>{"local spawned"}));
    EXPECT_EQ(PlayerCharacter::Local(), player);
    EXPECT_TRUE(player->IsInitialized());

    character.GetComponent<NetworkCharacter>()->Despawn();
    EXPECT_EQ(PlayerCharacter::Local(), player) << "despawning destroys at the end of the frame";
    // This frame carries out the destruction, so character and player must not be used after it;
    // only Local is read.
    m_Runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(PlayerCharacter::Local(), nullptr);
}

} // namespace
