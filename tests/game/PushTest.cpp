// The push and the bat on the shipped characters: who the push reaches (the nearest one in front,
// strictly within 60 degrees), its force, the pause between pushes, and the swing that knocks over
// everybody around once with one sound.

#include "PowerUpScene.h"

#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backend/NullAudioBackend.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/Character/Abilities/BatCharacter.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/PowerUps/Bat.h"
#include "game/PowerUps/Booster.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace
{

// The hits one character receives.
class HitLog
{
public:
    // Only the instance id is kept, so the destructor can unsubscribe without touching the victim
    // object itself.
    explicit HitLog(Engine::SceneObject& victim) : m_Victim(victim.InstanceId())
    {
        Kitbase::EventHandler::Subscribe(victim, CharacterEvents::OnCharacterPush, Action());
    }
    ~HitLog() { Kitbase::EventHandler::Unsubscribe(m_Victim, CharacterEvents::OnCharacterPush, Action()); }

    // Froms and Forces grow together, so the same index in both means the same hit. AutoRevive is
    // overwritten each time and holds the flag of the last hit only.
    void OnCharacterPush(BaseCharacter* from, glm::vec3 force, bool autoRevive)
    {
        Froms.push_back(from);
        Forces.push_back(force);
        AutoRevive = autoRevive;
    }

    std::vector<BaseCharacter*> Froms;
    std::vector<glm::vec3> Forces;
    bool AutoRevive = false;

private:
    // Binds the handler to this log's address, so a log has to stay where it is while subscribed.
    // The constructor and the destructor each build their own action, so removal relies on the
    // object and method matching, not on one stored action.
    Kitbase::Action<BaseCharacter*, glm::vec3, bool> Action()
    {
        return Kitbase::Action<BaseCharacter*, glm::vec3, bool>::Bind(this, &HitLog::OnCharacterPush);
    }

    int m_Victim;
};

// The angle runs from +z towards +x: Around(1, 90) is (1, 0, 0) and Around(1, 180) is (0, 0, -1),
// give or take rounding. With the attacker at the origin facing +z, degrees is therefore the
// bearing off straight ahead.
glm::vec3 Around(float distance, float degrees)
{
    const float radians = glm::radians(degrees);
    return {distance * std::sin(radians), 0.0f, distance * std::cos(radians)};
}

class PushTest : public Tests::PowerUpScene
{
protected:
    // Lets the bodies settle and the power-ups set up, past the pause a push keeps after game start.
    void Settle() { Frames(20); }

    int Played(const std::string& clip) const
    {
        int count = 0;
        for (const auto& record : Engine::AudioSystem::Get().Recorder()->Records())
        {
            // The comparison adds 1 for each matching record held at the time of the call, so a
            // test that expects one sound has to ask before it starts a second attack.
            count += record.ClipName() == clip;
        }
        return count;
    }

    // The whole push as the animator plays it: start, the hit point, the end, one frame more.
    void PlayAttack(const Character& attacker, Ability* ability)
    {
        ASSERT_TRUE(attacker.Abilities->TryStartAbility(ability));
        // The cap of 240 frames turns an attack that never ends into a failed assertion below
        // instead of an endless loop.
        for (int i = 0; i < 240 && ability->IsActive(); ++i)
        {
            Frame();
        }
        ASSERT_FALSE(ability->IsActive()) << "the animation ended the attack";
    }
};

TEST_F(PushTest, OnlyPositionsStrictlyWithinSixtyDegreesOfAheadAreInFront)
{
    Character pusher = Spawn({0.0f, 0.0f, 0.0f});
    Settle();
    auto* push = pusher.Ability<PushCharacter>();
    // The limit itself is excluded: 59.5 degrees is in front while 60 is not. Negative angles
    // check that the cone is the same on both sides.
    const struct
    {
        float Degrees;
        bool InFront;
    } cases[] = {{0.0f, true}, {-45.0f, true}, {59.5f, true}, {60.0f, false}, {-60.0f, false}, {90.0f, false}, {180.0f, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(push->IsPositionInFront(Around(2.0f, c.Degrees)), c.InFront) << c.Degrees << " degrees";
    }
    push->SetCheckAngle(false);
    EXPECT_TRUE(push->IsPositionInFront(Around(2.0f, 180.0f)));
}

TEST_F(PushTest, APushReachesOnlyTheNearestPushableCharacterInFrontWithItsForce)
{
    // The character behind is the closest of all at 0.9, and the one beside is as close as the
    // expected target, so picking by distance alone would give the wrong answer. Of the two inside
    // the cone, 1.0 beats 1.3.
    Character pusher = Spawn({0.0f, 0.0f, 0.0f});
    Character nearest = Spawn(Around(1.0f, 25.0f));
    Character further = Spawn(Around(1.3f, -25.0f));
    Character behind = Spawn(Around(0.9f, 180.0f));
    Character beside = Spawn(Around(1.0f, 90.0f));
    Settle();
    // The logs start after the bodies have settled, so they hold only what the attacks below
    // cause.
    HitLog nearestHits(*nearest.Object), furtherHits(*further.Object), behindHits(*behind.Object), besideHits(*beside.Object);

    auto* push = pusher.Ability<PushCharacter>();
    BaseCharacter* found = nullptr;
    ASSERT_TRUE(push->CanPush(found));
    EXPECT_EQ(found, nearest.Base);
    PlayAttack(pusher, push);
    ASSERT_EQ(nearestHits.Froms.size(), 1u);
    EXPECT_EQ(nearestHits.Froms.front(), pusher.Base);
    EXPECT_TRUE(nearestHits.AutoRevive);
    const glm::vec3 forward = pusher.Object->GetTransform().Forward();
    // The push adds 4000 up and 4000 along the pusher's forward, about 5657 in total. It does not
    // aim at the victim: a horizontal part turned to the victim's 25 degrees would be about 1730
    // off and fail the tolerance.
    EXPECT_LT(glm::distance(nearestHits.Forces.front(), 4000.0f * (glm::vec3(0.0f, 1.0f, 0.0f) + forward)), 0.5f);
    EXPECT_TRUE(furtherHits.Froms.empty() && behindHits.Froms.empty() && besideHits.Froms.empty());
    EXPECT_EQ(Played("Push"), 1);

    // A shield on the nearest one hands the push to the next in front, three times as strong
    // under the booster.
    nearest.Framework->TryStartPowerUp<Game::PowerUps::Shield>();
    pusher.Framework->TryStartPowerUp<Game::PowerUps::Booster>();
    // These frames give both power-ups time to take hold and let the pause after the first push
    // run out before the next attack.
    Frames(20);
    ASSERT_TRUE(push->CanPush(found));
    EXPECT_EQ(found, further.Base);
    PlayAttack(pusher, push);
    // The count is still the one hit from the first attack, so the shielded character received
    // nothing from the second.
    EXPECT_EQ(nearestHits.Froms.size(), 1u);
    ASSERT_EQ(furtherHits.Froms.size(), 1u);
    // Three times 4000 gives 12000 on each of the two parts. The forward vector was read before
    // this attack, so the check also counts on the pusher not having turned.
    EXPECT_LT(glm::distance(furtherHits.Forces.front(), 12000.0f * (glm::vec3(0.0f, 1.0f, 0.0f) + forward)), 1.0f);
}

TEST_F(PushTest, ThePlayerIsLeftAloneWhenThePushMayNotPushIt)
{
    Character pusher = Spawn({0.0f, 0.0f, 0.0f});
    Character player = Spawn(Around(1.0f, 0.0f), 0.0f, true);
    Settle();
    auto* push = pusher.Ability<PushCharacter>();
    BaseCharacter* found = nullptr;
    EXPECT_TRUE(push->CanPush(found));
    push->SetCanPushPlayer(false);
    // The call before this one succeeded with the player as the only candidate, so a null pointer
    // afterwards shows that a failed search clears its output instead of leaving the old target.
    EXPECT_FALSE(push->CanPush(found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(PushTest, ANewPushWaitsAQuarterSecondAndABitAfterTheLastOneEnded)
{
    Character pusher = Spawn({0.0f, 0.0f, 0.0f});
    Settle();
    auto* push = pusher.Ability<PushCharacter>();
    PlayAttack(pusher, push);
    // The pause is counted from the end of the attack, and PlayAttack returns only once the
    // ability is inactive, so this time is already final.
    const float ended = push->LastTimeUse();
    EXPECT_FALSE(push->CanStartAbility());
    bool sawRefusal = false;
    bool sawAllowed = false;
    while (Now() < ended + 0.4f)
    {
        const bool allowed = push->CanStartAbility();
        // Each frame is compared with the exact limit, and a frame that lands right on it must
        // already allow the push.
        EXPECT_EQ(allowed, Now() >= ended + PushCharacter::TransitionTime) << Now() - ended << " s after";
        sawRefusal = sawRefusal || !allowed;
        sawAllowed = sawAllowed || allowed;
        Frame();
    }
    // Without this the loop could pass while seeing only one side of the limit. The 0.4 s window
    // has to stay longer than TransitionTime for both to turn up.
    EXPECT_TRUE(sawRefusal && sawAllowed);
}

TEST_F(PushTest, TheBatKnocksOverEveryoneAroundOnceWithOneSoundButNotTheShieldedOrTheFar)
{
    // The victims stand in different directions, so the swing cannot depend on the angle as the
    // push does. Hits at 2, 3 and 4 and a miss at 7 put the reach between 4 and 7. The shielded
    // one stands at 2, well inside it, so only the shield can spare it.
    Character swinger = Spawn({0.0f, 0.0f, 0.0f});
    Character front = Spawn(Around(2.0f, 0.0f));
    Character behind = Spawn(Around(4.0f, 180.0f));
    Character side = Spawn(Around(3.0f, 90.0f));
    Character shielded = Spawn(Around(2.0f, -90.0f));
    Character far = Spawn(Around(7.0f, 45.0f));
    Settle();
    shielded.Framework->TryStartPowerUp<Game::PowerUps::Shield>();
    HitLog frontHits(*front.Object), behindHits(*behind.Object), sideHits(*side.Object), shieldedHits(*shielded.Object),
        farHits(*far.Object);

    auto* bat = swinger.Ability<BatCharacter>();
    ASSERT_TRUE(swinger.Framework->TryStartPowerUp<Game::PowerUps::Bat>());
    // No frame runs after the power-up starts, so the swing and the bat object must both be there
    // at once.
    ASSERT_TRUE(bat->IsActive());
    ASSERT_NE(bat->BatObject(), nullptr) << "a bat in the hand during the swing";
    for (int i = 0; i < 240 && bat->IsActive(); ++i)
    {
        Frame();
    }
    ASSERT_FALSE(bat->IsActive());
    EXPECT_EQ(bat->BatObject(), nullptr);
    for (const HitLog* log : {&frontHits, &behindHits, &sideHits})
    {
        ASSERT_EQ(log->Froms.size(), 1u);
        EXPECT_EQ(log->Froms.front(), swinger.Base);
    }
    // Away from the swinger and up.
    const glm::vec3 away = glm::normalize(behind.Object->GetTransform().Position() - swinger.Object->GetTransform().Position());
    // Unlike the push, the bat's force points from the swinger to the victim. For the one behind,
    // away is about (0, 0, -1), which makes the force roughly (0, 4000, -4000), opposite to where
    // the swinger faces.
    EXPECT_LT(glm::distance(behindHits.Forces.front(), 4000.0f * (glm::vec3(0.0f, 1.0f, 0.0f) + away)), 1.0f);
    EXPECT_TRUE(shieldedHits.Froms.empty());
    EXPECT_TRUE(farHits.Froms.empty());
    // Three characters were hit, yet the sound belongs to the swing and not to each hit.
    EXPECT_EQ(Played("BatHit"), 1);
    EXPECT_TRUE(swinger.PowerUp<Game::PowerUps::Bat>()->IsActive()) << "the power-up outlasts its swing";
}

} // namespace
