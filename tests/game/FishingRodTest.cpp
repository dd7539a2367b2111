// The fishing rod on a running match: a cast with nobody to hook, a dead bot hooked back to life
// (never a dead player), the target's shield freeing it, and the draw taking what is left of the
// power-up after the cast, toward a point in front of and above the fisher.

#include "game/SpellMatch.h"

#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/Character/Abilities/FishCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "game/Character/FishingRod/FishingRod.h"
#include "game/PowerUps/Fishing.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>

namespace
{

using Framework::Character::FrameworkCharacter;

class FishingRodTest : public Tests::SpellMatch
{
protected:
    // Bot 1 fishes from the origin facing +z; bot 2 stands ahead of it, a little to the side.
    void StartFishingScene()
    {
        ASSERT_NO_FATAL_FAILURE(StartMatch());
        Place(1, {0.0f, 0.0f, 0.0f}, 0.0f);
        Place(2, {1.0f, 0.0f, 9.0f});
    }
    FishCharacter& Fisher() { return AbilityOf<FishCharacter>(1); }
    bool StartFishing() { return FrameworkOf(1).TryStartPowerUp<Game::PowerUps::Fishing>(); }
    FishingRod* AnyRod() { return Runtime().FindObjectOfType<FishingRod>(); }
};

TEST_F(FishingRodTest, WithNobodyToHookItStopsTheNextFrameWithoutARod)
{
    ASSERT_NO_FATAL_FAILURE(StartFishingScene());
    for (size_t i = 0; i < m_Characters.size(); ++i)
    {
        if (i != 1)
        {
            ASSERT_TRUE(FrameworkOf(i).TryStartPowerUp<Game::PowerUps::Shield>());
        }
    }
    ASSERT_TRUE(StartFishing());
    EXPECT_TRUE(Fisher().IsActive());
    EXPECT_EQ(AnyRod(), nullptr);
    Frame();
    EXPECT_FALSE(Fisher().IsActive());
    EXPECT_EQ(AnyRod(), nullptr);
}

TEST_F(FishingRodTest, TheDrawTakesWhatIsLeftAfterTheCastAndEndsInFrontOfAndAboveTheFisher)
{
    ASSERT_NO_FATAL_FAILURE(StartFishingScene());
    ASSERT_EQ(FrameworkOf(1).GetPowerUp<Game::PowerUps::Fishing>()->Duration(), 5);
    const float start = Engine::Time::Now();
    ASSERT_TRUE(StartFishing());
    EXPECT_EQ(Fisher().FishingCharacter(), &FrameworkOf(2));
    ASSERT_NE(AnyRod(), nullptr);
    // The fisher turns toward its target.
    const float toTarget = std::atan2(1.0f, 9.0f) * Engine::Math::Rad2Deg;
    EXPECT_NEAR(At(1).CharacterLocomotion()->Yaw(), toTarget, 1e-3f);
    // The casting animation takes 1.2 s; the hook comes at its end.
    ASSERT_TRUE(RunUntil([&] { return Fisher().IsPulling(); }, 120));
    EXPECT_NEAR(Engine::Time::Now() - start, 1.2f, 0.021f);
    const glm::vec3 target = At(2).GetTransform().Position();
    const glm::vec3 fisher = At(1).GetTransform().Position();
    EXPECT_NEAR(Engine::Math::Yaw(At(1).GetTransform().Rotation()), toTarget, 0.01f);
    EXPECT_NEAR(Fisher().TransitionDuration(), 3.8f, 0.021f);
    const glm::vec3 end = fisher + At(1).GetTransform().Forward() + glm::vec3(0.0f, 2.0f, 0.0f);
    EXPECT_NEAR(glm::distance(Fisher().StartPosition(), target), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(Fisher().EndPosition(), end), 0.0f, 1e-3f);
    // The line runs from the rod's tip to the target's head, as drawn.
    Frame();
    const FishingRod& rod = *AnyRod();
    ASSERT_NE(rod.Target(), nullptr);
    const Engine::LineRenderer& line = *rod.LineRenderer();
    EXPECT_TRUE(line.Owner().ActiveInHierarchy());
    const glm::vec3 farEnd = line.GetTransform().DrawPoint(line.GetPosition(1));
    EXPECT_NEAR(glm::distance(farEnd, rod.Target()->DrawPosition()), 0.0f, 1e-3f);
    EXPECT_GT(rod.Target()->Position().y, target.y + 1.2f) << "the head, not the feet";
    // Drawn through the air along the straight line, at the end point when the power-up runs out.
    const float hook = Engine::Time::Now();
    const Engine::Transform& body = At(2).GetComponent<CharacterSkinHandler>()->CurrentSkin()->GetTransform();
    RunUntilTime(hook + 1.9f);
    const glm::vec3 halfway =
        Fisher().StartPosition() + (Fisher().EndPosition() - Fisher().StartPosition()) * 0.5f;
    EXPECT_LT(glm::distance(body.Position(), halfway), 0.15f);
    RunUntil([&] { return !Fisher().IsActive() || Engine::Time::Now() >= start + 5.0f - 0.03f; }, 400);
    EXPECT_LT(glm::distance(body.Position(), Fisher().EndPosition()), 0.1f);
    // The power-up's end ends the draw and takes the rod away.
    RunUntil([&] { return !Fisher().IsActive(); }, 400);
    EXPECT_GE(Engine::Time::Now(), start + 5.0f - 1e-3f);
    Frame();
    EXPECT_EQ(AnyRod(), nullptr);
}

TEST_F(FishingRodTest, TheTargetsShieldEndsTheFishingTheNextStep)
{
    ASSERT_NO_FATAL_FAILURE(StartFishingScene());
    ASSERT_TRUE(StartFishing());
    ASSERT_TRUE(RunUntil([&] { return Fisher().IsPulling(); }, 120));
    ASSERT_TRUE(FrameworkOf(2).TryStartPowerUp<Game::PowerUps::Shield>());
    EXPECT_TRUE(RunUntil([&] { return !Fisher().IsActive(); }, 2));
    EXPECT_TRUE(AbilityOf<PushableCharacter>(2).WaitRevive() || AbilityOf<PushableCharacter>(2).IsActive())
        << "the released target may get up";
    // The power-up itself runs on.
    EXPECT_TRUE(FrameworkOf(1).IsPowerUpActive<Game::PowerUps::Fishing>());
}

TEST_F(FishingRodTest, TheTargetStaysDownWhileFishedAndGetsUpOnceReleasedOnTheGround)
{
    ASSERT_NO_FATAL_FAILURE(StartFishingScene());
    ASSERT_TRUE(StartFishing());
    ASSERT_TRUE(RunUntil([&] { return Fisher().IsPulling(); }, 120));
    PushableCharacter& pushable = AbilityOf<PushableCharacter>(2);
    ASSERT_TRUE(AbilityOf<Ragdoll>(2).IsActive()) << "hooked limp";
    bool gotUp = false;
    RunUntil(
        [&]
        {
            gotUp = gotUp || pushable.IsActive() || !AbilityOf<Ragdoll>(2).IsActive();
            return !Fisher().IsActive();
        },
        400);
    EXPECT_FALSE(gotUp) << "nobody gets up on the hook";
    // Let go two metres up: it falls, comes to rest and gets up.
    EXPECT_TRUE(RunUntil([&] { return pushable.IsActive(); }, 300));
    EXPECT_TRUE(RunUntil([&] { return !pushable.IsKnockedOver() && !pushable.IsActive(); }, 400));
    EXPECT_TRUE(At(2).Health()->IsAlive());
}

TEST_F(FishingRodTest, AHookedBodyThatWasOnTheMoveStaysOnTheLine)
{
    ASSERT_NO_FATAL_FAILURE(StartFishingScene());
    ASSERT_TRUE(StartFishing());
    ASSERT_TRUE(RunUntil([&] { return Fisher().IsPulling(); }, 120));
    // As if it had been running sideways when hooked.
    for (const Engine::Ref<Engine::RigidBody>& bone : AbilityOf<Ragdoll>(2).Rigidbodies())
    {
        bone->SetVelocity({6.0f, 0.0f, 0.0f});
    }
    const Engine::Transform& skin = At(2).GetComponent<CharacterSkinHandler>()->CurrentSkin()->GetTransform();
    const Engine::Transform& head =
        *At(2).AnimatorMonitor()->Animator()->GetBoneTransform(Engine::HumanBone::Head);
    const glm::vec3 offset = head.Position() - skin.Position();
    RunSeconds(1.5f);
    ASSERT_TRUE(Fisher().IsPulling());
    EXPECT_LT(glm::distance(head.Position() - skin.Position(), offset), 0.3f);
}

TEST_F(FishingRodTest, ADeadBotIsHookedBackToLifeButADeadPlayerIsNeverChosen)
{
    ASSERT_NO_FATAL_FAILURE(StartFishingScene());
    CharacterHealth& bot = *At(2).Health();
    bot.Die(At(2).GetTransform().Position(), glm::vec3(0.0f), nullptr);
    ASSERT_FALSE(bot.IsAlive());
    // A living bot straight ahead, lying after a push: passed over for the dead one.
    Place(3, {0.0f, 0.0f, 6.0f});
    Kitbase::EventHandler::Execute(At(3).Owner(), CharacterEvents::OnCharacterPush, &At(4), glm::vec3(0.0f),
                                   false);
    ASSERT_TRUE(AbilityOf<Ragdoll>(3).IsActive());
    FrameworkCharacter* chosen = nullptr;
    ASSERT_TRUE(Fisher().TryGetClosestEnemy(chosen));
    EXPECT_EQ(chosen, &FrameworkOf(2)) << "a dead bot may be fished";
    ASSERT_TRUE(StartFishing());
    ASSERT_TRUE(RunUntil([&] { return Fisher().IsPulling(); }, 120));
    EXPECT_TRUE(bot.IsAlive());

    // The player straight ahead, dead: passed over for a bot off to the side (bot 2, hooked back
    // to life but still limp, is no target now).
    Place(0, {0.0f, 0.0f, 12.0f});
    At(0).Health()->Die(At(0).GetTransform().Position(), glm::vec3(0.0f), nullptr);
    ASSERT_TRUE(Fisher().TryGetClosestEnemy(chosen));
    EXPECT_NE(chosen, &FrameworkOf(0));
    EXPECT_NE(chosen, &FrameworkOf(2));
}

} // namespace
