// Who the pushing bot chases: never the dead, the player only when allowed.

#include "PowerUpScene.h"

#include "controller/Traits/CharacterHealth.h"
#include "game/AI/PushCharacterAI.h"

namespace
{

class PushingBotTest : public Tests::PowerUpScene
{
};

TEST_F(PushingBotTest, APushingBotChasesOtherLivingCharactersAndThePlayerOnlyWhenAllowed)
{
    Character bot = Spawn({0.0f, 0.0f, 0.0f});
    Character player = Spawn({0.0f, 0.0f, 3.0f}, 0.0f, true);
    Character other = Spawn({3.0f, 0.0f, 0.0f});
    Character dead = Spawn({-3.0f, 0.0f, 0.0f});
    Frames(3);
    // The death is set directly, with zero vectors and no character behind it, so no push is
    // needed to bring it about.
    dead.Base->Health()->Die(glm::vec3(0.0f), glm::vec3(0.0f), nullptr);
    auto* ai = bot.Object->GetComponent<PushCharacterAI>();
    ASSERT_NE(ai, nullptr) << "the shipped bots can take up the pushing chase";
    EXPECT_FALSE(ai->CanPushPlayer()) << "the shipped bots leave the player alone";

    // The flag is chosen so that each refusal has one cause. The other character is chased even
    // with the flag off, so the flag concerns the player alone. The dead one is refused with the
    // flag on, so its death is what rules it out.
    const struct
    {
        bool CanPushPlayer;
        const Character* Target;
        bool Chased;
    } cases[] = {{false, &player, false}, {true, &player, true}, {false, &other, true}, {true, &dead, false}};
    for (const auto& c : cases)
    {
        ai->SetCanPushPlayer(c.CanPushPlayer);
        EXPECT_EQ(ai->CanStartFollowCharacter(c.Target->Base), c.Chased)
            << c.Target->Object->Name() << " with the player " << (c.CanPushPlayer ? "allowed" : "not allowed");
    }
}

} // namespace
