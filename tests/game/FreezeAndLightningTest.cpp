// The freeze and the lightning on a running match: who a cast picks by aim, a cast with nobody to
// pick, the frozen time and its extension, death thawing a frozen character, and the strike.

#include "game/SpellMatch.h"

#include "controller/Camera/CameraController.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/Character/Abilities/FreezableCharacter.h"
#include "game/Character/Abilities/FreezeCharacter.h"
#include "game/Character/Abilities/LightCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "game/Character/Effects/LightningBolt.h"
#include "game/PowerUps/Freezing.h"
#include "game/PowerUps/Invisibility.h"
#include "game/PowerUps/Lightning.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Framework::Character::FrameworkCharacter;

// The caster is bot 1 at the origin facing +z; bots 2 and 3 stand where the case says.
enum class Spoil
{
    None,
    Shield,
    Invisibility,
    KnockedOver,
};

// One row of the aim table: where bots 2 and 3 stand, what is done to bot 2 before the query, and
// the index of the character both spells must pick.
struct AimCase
{
    std::string Name;
    glm::vec3 Second;
    glm::vec3 Third;
    Spoil SecondSpoil;
    size_t Expected;
};

// A point on the ground at an angle measured from +z toward +x, which is the angle off the
// caster's aim when it stands at the origin with yaw 0. AtDegrees(10, 2) gives about (0.35, 0,
// 1.97).
glm::vec3 AtDegrees(float degrees, float distance)
{
    const float radians = degrees * Engine::Math::Deg2Rad;
    return {distance * std::sin(radians), 0.0f, distance * std::cos(radians)};
}

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// its raw bytes.
void PrintTo(const AimCase& test, std::ostream* out)
{
    *out << test.Name;
}

// The fixture serves both the table-driven test and a plain TEST_F. GetParam() is valid only in
// the TEST_P body, since the plain test has no parameter.
class AimTest : public Tests::SpellMatch, public ::testing::WithParamInterface<AimCase>
{
};

TEST_P(AimTest, PicksTheCharacterClosestToTheAim)
{
    const AimCase& test = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    Place(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    Place(2, test.Second);
    Place(3, test.Third);
    // The spoil goes on after both bots are placed and before either spell is asked, so it is the
    // only thing that can turn the choice away from bot 2.
    switch (test.SecondSpoil)
    {
    case Spoil::Shield:
        ASSERT_TRUE(FrameworkOf(2).TryStartPowerUp<Game::PowerUps::Shield>());
        break;
    case Spoil::Invisibility:
        ASSERT_TRUE(FrameworkOf(2).TryStartPowerUp<Game::PowerUps::Invisibility>());
        break;
    case Spoil::KnockedOver:
        // Zero force fells the bot without throwing it off its mark, and the false keeps it from
        // getting up by itself. Character 4 is named as the pusher so that neither the caster nor
        // a candidate is involved.
        Kitbase::EventHandler::Execute(At(2).Owner(), CharacterEvents::OnCharacterPush, &At(4),
                                       glm::vec3(0.0f), false);
        break;
    case Spoil::None:
        break;
    }
    FrameworkCharacter* freezeTarget = nullptr;
    FrameworkCharacter* strikeTarget = nullptr;
    // The choice is asked for directly, without casting. Both abilities must give the same answer,
    // so one table covers the freeze and the lightning.
    ASSERT_TRUE(AbilityOf<FreezeCharacter>(1).TryGetClosestEnemy(freezeTarget));
    ASSERT_TRUE(AbilityOf<LightCharacter>(1).TryGetClosestEnemy(strikeTarget));
    EXPECT_EQ(freezeTarget, &FrameworkOf(test.Expected));
    EXPECT_EQ(strikeTarget, &FrameworkOf(test.Expected));
}

// The first case sets 0 degrees at 100 m against 10 degrees at 2 m: the angle decides, not the
// distance. The second puts both bots at 45 degrees on opposite sides and equally far, so only
// list order can separate them. In the last three, bot 2 at 0 degrees would beat bot 3 at 40 if it
// were not spoiled. The names become test name suffixes, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AimTest,
                         ::testing::Values(AimCase{"FarStraightAheadBeatsNearAtTenDegrees",
                                                   AtDegrees(10.0f, 2.0f),
                                                   {0.0f, 0.0f, 100.0f},
                                                   Spoil::None,
                                                   3},
                                           AimCase{"EqualAnglesGoToTheEarlierInTheList",
                                                   {-3.0f, 0.0f, 3.0f},
                                                   {3.0f, 0.0f, 3.0f},
                                                   Spoil::None,
                                                   2},
                                           AimCase{"ShieldedStraightAheadIsPassedOver",
                                                   {0.0f, 0.0f, 5.0f},
                                                   AtDegrees(40.0f, 5.0f),
                                                   Spoil::Shield,
                                                   3},
                                           AimCase{"InvisibleStraightAheadIsPassedOver",
                                                   {0.0f, 0.0f, 5.0f},
                                                   AtDegrees(40.0f, 5.0f),
                                                   Spoil::Invisibility,
                                                   3},
                                           AimCase{"KnockedOverStraightAheadIsPassedOver",
                                                   {0.0f, 0.0f, 5.0f},
                                                   AtDegrees(40.0f, 5.0f),
                                                   Spoil::KnockedOver,
                                                   3}),
                         [](const ::testing::TestParamInfo<AimCase>& info) { return info.param.Name; });

// Measured from the body, bot 2 is dead ahead and bot 3 about 85 degrees to the right. Measured
// from the camera, turned 90 degrees, bot 3 is only about 5 degrees off sideways and bot 2 is 90.
// The two aims thus give different answers.
TEST_F(AimTest, ThePlayerAimsWithTheCameraNotTheBody)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    Place(0, {0.0f, 0.0f, 0.0f}, 0.0f);
    Place(2, {0.0f, 0.0f, 6.0f});
    Place(3, {6.0f, 0.0f, 0.5f});
    Engine::Camera* camera = Controller::Camera::CameraController::Instance()->Camera();
    ASSERT_NE(camera, nullptr);
    // The body faces +z; the camera looks to the right and a little down.
    camera->GetTransform().SetRotation(Engine::Math::Euler(15.0f, 90.0f, 0.0f));
    FrameworkCharacter* target = nullptr;
    // Asked before any frame runs, so nothing that updates per frame can turn the camera back
    // first.
    ASSERT_TRUE(AbilityOf<FreezeCharacter>(0).TryGetClosestEnemy(target));
    EXPECT_EQ(target, &FrameworkOf(3));
}

class FreezeTest : public Tests::SpellMatch
{
protected:
    // Looks at the whole match, caster included, so a freeze that lands on the wrong character is
    // noticed too.
    bool AnyoneFrozen()
    {
        for (size_t i = 0; i < m_Characters.size(); ++i)
        {
            if (AbilityOf<FreezableCharacter>(i).IsActive())
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(FreezeTest, WithNobodyToPickTheCastDoesNothingAndStillEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    // Shielded characters are passed over, as the aim cases check, so shielding everyone but the
    // caster leaves no candidate.
    for (size_t i = 0; i < m_Characters.size(); ++i)
    {
        if (i != 1)
        {
            ASSERT_TRUE(FrameworkOf(i).TryStartPowerUp<Game::PowerUps::Shield>());
        }
    }
    FreezeCharacter& freeze = AbilityOf<FreezeCharacter>(1);
    ASSERT_TRUE(FrameworkOf(1).TryStartPowerUp<Game::PowerUps::Freezing>());
    ASSERT_TRUE(freeze.IsActive());
    // The ability has to end by itself even though it never had a target; otherwise the caster
    // would be stuck in the cast.
    EXPECT_TRUE(RunUntil([&] { return !freeze.IsActive(); }, 180));
    EXPECT_FALSE(AnyoneFrozen());
    // The power-up outlives its spell and runs out its own time.
    EXPECT_TRUE(FrameworkOf(1).IsPowerUpActive<Game::PowerUps::Freezing>());
}

TEST_F(FreezeTest, TheCastFreezesTheAimedCharacterForItsTime)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    Place(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    Place(2, {0.5f, 0.0f, 8.0f});
    FreezableCharacter& frozen = AbilityOf<FreezableCharacter>(2);
    ASSERT_TRUE(FrameworkOf(1).TryStartPowerUp<Game::PowerUps::Freezing>());
    // The freeze is waited for rather than expected at once, which leaves room for the cast to
    // play out.
    ASSERT_TRUE(RunUntil([&] { return frozen.IsActive(); }, 180));
    EXPECT_EQ(frozen.FreezeFrom(), &At(1));
    const float frozenAt = Engine::Time::Now();
    // The clock is read after the run that noticed the freeze, so it can lag the moment of
    // freezing a little; the tolerance covers that.
    EXPECT_NEAR(frozen.UnfreezeTime(), frozenAt + AbilityOf<FreezeCharacter>(1).FreezeTime(), 0.05f);
    // The two checks bracket the end: still frozen 0.05 s before it, thawed about 0.05 s after it.
    RunUntilTime(frozen.UnfreezeTime() - 0.05f);
    EXPECT_TRUE(frozen.IsActive());
    RunSeconds(0.1f);
    EXPECT_FALSE(frozen.IsActive());
}

// Counting from the first freeze, its end is at 3 s; the second comes at 2 s and moves the end to
// 5 s. The checks fall at about 4.9 and 5.1 s. Ignoring the second freeze would fail the first
// check, and adding the durations up to 6 s would fail the last.
TEST_F(FreezeTest, ASecondFreezeMovesTheEndInsteadOfRestarting)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    FreezableCharacter& frozen = AbilityOf<FreezableCharacter>(2);
    const float start = Engine::Time::Now();
    // The event is sent straight to the target, which skips the cast and its aim and lets the test
    // choose the freezer, the moment and the 3 s duration.
    Kitbase::EventHandler::Execute(At(2).Owner(), CharacterEvents::OnCharacterFreeze, &At(1), true, 3.0f);
    ASSERT_TRUE(frozen.IsActive());
    RunUntilTime(start + 2.0f);
    const float again = Engine::Time::Now();
    Kitbase::EventHandler::Execute(At(2).Owner(), CharacterEvents::OnCharacterFreeze, &At(3), true, 3.0f);
    // The latest freezer takes over as the source, even though the freeze itself goes on without a
    // break.
    EXPECT_EQ(frozen.FreezeFrom(), &At(3));
    RunUntilTime(again + 2.9f);
    EXPECT_TRUE(frozen.IsActive()) << "the first freeze's end has passed, the second's has not";
    RunUntilTime(again + 3.1f);
    EXPECT_FALSE(frozen.IsActive());
}

TEST_F(FreezeTest, DeathThawsAtOnceAndTheIcyLookGoes)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    FreezableCharacter& frozen = AbilityOf<FreezableCharacter>(2);
    const CharacterSkin& skin = *At(2).GetComponent<CharacterSkinHandler>()->CurrentSkin();
    // Goes through the renderer again on every call, so it notices a swapped material as well as a
    // swapped texture.
    auto shownTexture = [&] { return skin.MeshRenderer()->SharedMaterial()->MainTexture(); };
    ASSERT_EQ(shownTexture(), skin.OriginalTexture());
    Kitbase::EventHandler::Execute(At(2).Owner(), CharacterEvents::OnCharacterFreeze, &At(1), true, 3.0f);
    ASSERT_TRUE(frozen.IsActive());
    EXPECT_TRUE(frozen.IsIcy());
    EXPECT_NE(shownTexture(), skin.OriginalTexture()) << "the whole skin wears the ice";
    // No frame runs between the death and the checks below, so the thaw and the return of the
    // texture must happen within this call.
    At(2).Health()->Die(At(2).GetTransform().Position(), glm::vec3(0.0f), nullptr);
    EXPECT_FALSE(frozen.IsActive());
    EXPECT_FALSE(frozen.IsIcy());
    EXPECT_EQ(shownTexture(), skin.OriginalTexture());
    // Dead characters are not frozen again.
    Kitbase::EventHandler::Execute(At(2).Owner(), CharacterEvents::OnCharacterFreeze, &At(1), true, 3.0f);
    EXPECT_FALSE(frozen.IsActive());
}

// The pushes a character receives.
struct PushRecorder
{
    // The three lists grow together: entry i of each belongs to the i-th push received.
    std::vector<glm::vec3> Forces;
    std::vector<BaseCharacter*> From;
    std::vector<bool> AutoRevive;

    void OnCharacterPush(BaseCharacter* from, glm::vec3 force, bool autoRevive)
    {
        From.push_back(from);
        Forces.push_back(force);
        AutoRevive.push_back(autoRevive);
    }
    // The action points at this recorder, which must therefore outlive its subscription. The test
    // builds one action to subscribe and another to unsubscribe, so removal relies on actions
    // bound to the same object and method counting as equal.
    Kitbase::Action<BaseCharacter*, glm::vec3, bool> Action()
    {
        return Kitbase::Action<BaseCharacter*, glm::vec3, bool>::Bind(this, &PushRecorder::OnCharacterPush);
    }
};

class LightningTest : public Tests::SpellMatch
{
};

TEST_F(LightningTest, TheStrikeKnocksTheTargetOverOnceAndItsBoltFadesAway)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    Place(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    Place(2, {-0.5f, 0.0f, 6.0f});
    PushRecorder pushes;
    Kitbase::EventHandler::Subscribe(At(2).Owner(), CharacterEvents::OnCharacterPush, pushes.Action());
    LightCharacter& lightning = AbilityOf<LightCharacter>(1);
    ASSERT_TRUE(FrameworkOf(1).TryStartPowerUp<Game::PowerUps::Lightning>());
    // Waits for the strike to land; the front() calls below need at least one recorded push.
    ASSERT_TRUE(RunUntil([&] { return !pushes.Forces.empty(); }, 180));
    EXPECT_EQ(pushes.From.front(), &At(1));
    EXPECT_TRUE(pushes.AutoRevive.front());
    // (a point on the unit sphere + up) x 1000: never downward, at most 2000 long.
    EXPECT_GE(pushes.Forces.front().y, 0.0f);
    // The longest push comes from a sphere point straight up: (0, 1, 0) + (0, 1, 0) times 1000 has
    // length 2000. The extra 0.5 allows for float rounding.
    EXPECT_LE(glm::length(pushes.Forces.front()), 2000.0f + 0.5f);
    ASSERT_NE(Runtime().FindObjectOfType<LightningBolt>(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return !lightning.IsActive(); }, 120));
    EXPECT_TRUE(RunUntil([&] { return Runtime().FindObjectOfType<LightningBolt>() == nullptr; }, 60));
    // Counted only after the spell and its bolt are both gone, so a second push at any time in
    // their life would show.
    EXPECT_EQ(pushes.Forces.size(), 1u);
    // The recorder is a local variable, so its subscription is taken off before it goes out of
    // scope.
    Kitbase::EventHandler::Unsubscribe(At(2).Owner(), CharacterEvents::OnCharacterPush, pushes.Action());
}

} // namespace
