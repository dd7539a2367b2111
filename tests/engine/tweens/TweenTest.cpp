// Value animations in small scenes: eases, start values read late, completion, kills with and
// without completion, silent death with the target, delays, shakes, and time scale 0.

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/TweenSystem.h"
#include "engine/tweens/Tweens.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace
{

// The tests start tweens on objects in a small scene, step the runtime by a fixed 1/60 s and
// compare values, handles and completion counts at chosen frames. The expected numbers follow from
// those frame counts: 30 frames are half of a 1 s tween. Where a tween has to be finished, the
// count goes at least one frame past its length, because added-up sixtieths may land just short of
// it. Completion callbacks write to locals of the test by reference, so a tween must be over or
// killed before those locals go.
class Holder : public Component
{
public:
    float Value = 0.0f;
    glm::vec4 Colour{1.0f};
};

class TweenTest : public ::testing::Test
{
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Runtime.RunFrame(1.0 / 60.0);
        }
    }
    Transform& NewTransform() { return SceneObject::Create("moved").GetTransform(); }

    Runtime m_Runtime;
};

TEST(TweenEaseTest, EasesAtStartMiddleAndEnd)
{
    struct Case
    {
        Ease Curve;
        float AtHalf;
    };
    // The middle values follow from the curves at t = 0.5: InQuad is 0.5 squared, 0.25, and
    // OutQuad its mirror, 1 - 0.25 = 0.75. OutExpo is 1 - 2^-5 = 0.96875. The Back curves leave
    // the 0 to 1 range on purpose, so a result must not be clamped.
    const std::vector<Case> cases{
        {Ease::Linear, 0.5f},   {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f}, {Ease::OutCubic, 0.875f}, {Ease::InQuart, 0.0625f},
        {Ease::OutExpo, 0.96875f}, {Ease::InExpo, 0.03125f}, {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f}, {Ease::InOutCubic, 0.5f}, {Ease::OutSine, 0.7071068f},
    };
    for (const Case& c : cases)
    {
        const std::string_view name = Easing::Name(c.Curve);
        // The ends are compared exactly, so that a tween starts and stops right on its values. A
        // plain exponential misses this: 2^(10(t - 1)) at t = 0 is about 0.001, not 0.
        EXPECT_EQ(Easing::Evaluate(c.Curve, 0.0f), 0.0f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.Curve, 0.5f), c.AtHalf, 1e-5f) << name;
        EXPECT_EQ(Easing::Evaluate(c.Curve, 1.0f), 1.0f) << name;
        // FromName gives an optional, and an empty one equals no curve, so an unknown name fails
        // here as well.
        EXPECT_EQ(Easing::FromName(name), c.Curve) << name;
    }
    EXPECT_EQ(Easing::Default, Ease::OutQuad);
    EXPECT_FALSE(Easing::FromName("Bouncy").has_value());
}

TEST_F(TweenTest, AMoveReachesItsEndExactlyAndCompletesOnce)
{
    Transform& transform = NewTransform();
    int completions = 0;
    Tween tween = Tweens::Move(transform, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Frames(30);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    // 61 frames in all: 60 make up the second, and one is spare for rounding.
    Frames(31);
    EXPECT_EQ(transform.Position(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TheStartValueIsReadAtTheFirstUpdateAndTheDefaultEaseIsOutQuad)
{
    Transform& transform = NewTransform();
    Tweens::MoveLocal(transform, {0.0f, 4.0f, 0.0f}, 1.0f);
    transform.SetLocalPosition({0.0f, 2.0f, 0.0f}); // after creation, before the first update
    Frames(30);
    // From 2 to 4 with OutQuad at half time: 2 + 2 * 0.75 = 3.5. A start value read at creation
    // would be 0 and give 3.0 instead.
    EXPECT_NEAR(transform.LocalPosition().y, 2.0f + 2.0f * 0.75f, 1e-3f);
}

TEST_F(TweenTest, KillingWithoutCompletionStopsWhereItIsAndWithCompletionJumpsToTheEnd)
{
    struct Case
    {
        bool Complete;
        float ExpectedScale;
        int ExpectedCompletions;
    };
    for (const Case& c : {Case{false, 1.5f, 0}, Case{true, 3.0f, 1}})
    {
        Transform& transform = NewTransform();
        int completions = 0;
        Tween tween = Tweens::Scale(transform, glm::vec3(3.0f), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        // A quarter of the second: the scale has gone from 1 to 1 + 2 * 0.25 = 1.5.
        Frames(15);
        tween.Kill(c.Complete);
        EXPECT_FALSE(tween.IsActive());
        // Long enough for the tween to have reached 3 if the kill had not stopped it, and for a
        // second completion to show up.
        Frames(60);
        EXPECT_NEAR(transform.LocalScale().x, c.ExpectedScale, 1e-3f) << c.Complete;
        EXPECT_EQ(completions, c.ExpectedCompletions) << c.Complete;
    }
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget)
{
    SceneObject& lava = SceneObject::Create("lava");
    Holder& image = SceneObject::Create("image").AddComponent<Holder>();
    int completions = 0;
    Tween move = Tweens::Move(lava.GetTransform(), {0.0f, 30.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    // The getter and setter hold a reference to image, so they must not be called once it is
    // destroyed. Passing &image as the target is what ties the tween's life to it.
    Tween fill = Tweens::Float(&image, [&] { return image.Value; }, [&](float v) { image.Value = v; }, 1.0f, 1.0f)
                     .OnComplete([&] { ++completions; });
    Frames(10);
    // One tween loses its whole scene object, the other just the component it was given as target.
    m_Runtime.Destroy(lava);
    m_Runtime.Destroy(image);
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    move.Kill(true); // nothing left to complete
    // Two seconds, well past both tweens' ends, so a completion that was merely late would be
    // caught.
    Frames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfEndsOnlyThatTargetsTweens)
{
    Transform& a = NewTransform();
    Transform& b = NewTransform();
    int completions = 0;
    Tweens::Move(a, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Scale(a, glm::vec3(2.0f), 1.0f).OnComplete([&] { ++completions; });
    Tween other = Tweens::Move(b, {1.0f, 0.0f, 0.0f}, 1.0f);
    Frames(5);
    // The result is the number of tweens ended, here the move and the scale. With true, end values
    // and completions are applied inside the call, as no frame runs before the checks.
    EXPECT_EQ(Tweens::KillTweensOf(a, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(a.LocalScale(), glm::vec3(2.0f));
    EXPECT_TRUE(other.IsActive());
    // Without the second argument the tween is not completed: b stays where five frames brought
    // it, short of 1.
    EXPECT_EQ(Tweens::KillTweensOf(b), 1);
    EXPECT_LT(b.Position().x, 1.0f);
}

TEST_F(TweenTest, CompletionsMayChainTheNextFlight)
{
    // A coin: out, then into the counter; each stage a fresh tween on the same object.
    Transform& coin = NewTransform();
    std::vector<int> stages;
    glm::vec3 outAt(0.0f);
    Tweens::Move(coin, {1.0f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::OutExpo).OnComplete([&] {
        stages.push_back(1);
        outAt = coin.Position();
        // The next tween is started from inside the completion of the previous one, on the same
        // object, so ending the first must not take the new one with it.
        Tweens::Move(coin, {5.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::InQuart).OnComplete([&] { stages.push_back(2); });
    });
    // Frame 29 is at 0.483 s, just before the 0.5 s end; the two frames after it carry the tween
    // past it.
    Frames(29);
    EXPECT_TRUE(stages.empty());
    Frames(2);
    EXPECT_EQ(stages, std::vector<int>{1});
    EXPECT_EQ(outAt, glm::vec3(1.0f, 1.0f, 0.0f)); // the end value is written before the completion
    Frames(31);
    EXPECT_EQ(stages, (std::vector<int>{1, 2}));
    EXPECT_EQ(coin.Position(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, DelayHoldsTheStartAndItsValue)
{
    Holder& holder = SceneObject::Create("h").AddComponent<Holder>();
    holder.Value = 1.0f;
    // The curve is chosen by its name here, and the getter's value must not be taken until the
    // delay is over.
    Tweens::Float(&holder, [&] { return holder.Value; }, [&](float v) { holder.Value = v; }, 0.0f, 0.5f)
        .SetDelay(0.5f)
        .SetEase("Linear");
    Frames(20);
    EXPECT_EQ(holder.Value, 1.0f);
    holder.Value = 2.0f; // the tween has not begun: this becomes its start value
    Frames(25);          // 0.75 s: halfway through the 0.5 s tween from 2 to 0
    // The value falls by 2 / 30, about 0.067, a frame, so this tolerance notices a tween that is
    // one whole frame off. Starting from the old value 1 would give 0.5.
    EXPECT_NEAR(holder.Value, 1.0f, 0.05f);
    Frames(20);
    EXPECT_EQ(holder.Value, 0.0f);
}

TEST_F(TweenTest, TimeScaleZeroStopsTweens)
{
    Transform& transform = NewTransform();
    Tweens::Move(transform, {0.0f, 0.0f, 8.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    const glm::vec3 held = transform.Position();
    Time::SetTimeScale(0.0f);
    // Two seconds of frames, twice the tween's length, must not move it from the quarter it has
    // covered.
    Frames(120);
    EXPECT_EQ(transform.Position(), held);
    Time::SetTimeScale(1.0f);
    // 15 + 46 = 61 frames at normal speed, so the tween takes up where it stopped and the held
    // frames count for nothing.
    Frames(46);
    EXPECT_EQ(transform.Position(), glm::vec3(0.0f, 0.0f, 8.0f));
}

TEST_F(TweenTest, AShakeSwingsAboutZAndEndsWhereAsked)
{
    struct Case
    {
        bool EndAtIdentity;
        glm::quat Expected;
    };
    const glm::quat tilted = Math::Euler(0.0f, 0.0f, 20.0f);
    for (const Case& c : {Case{true, Math::Identity}, Case{false, tilted}})
    {
        Transform& target = NewTransform();
        target.SetLocalRotation(tilted);
        // Duration is left at its default, which has to end within the 31 frames run below, about
        // 0.52 s.
        ShakeSettings shake;
        shake.ZOnly = true;
        shake.EndAtIdentity = c.EndAtIdentity;
        int completions = 0;
        Tweens::ShakeLocalRotation(target, shake).OnComplete([&] { ++completions; });
        float widest = 0.0f;
        for (int i = 0; i < 29; ++i)
        {
            Frames(1);
            // A turn about z leaves the forward axis alone, while any tilt about x or y would pull
            // its z below 1.
            const glm::vec3 forward = target.LocalRotation() * Math::Forward;
            EXPECT_NEAR(forward.z, 1.0f, 1e-4f); // only z turns
            widest = std::max(widest, Math::Angle(target.LocalRotation(), tilted));
        }
        // The angle is measured from the 20 degree start. Simply turning back to identity would
        // reach 20 at most, so a larger one proves a real swing.
        EXPECT_GT(widest, 20.0f);
        Frames(2);
        EXPECT_EQ(completions, 1);
        EXPECT_LT(Math::Angle(target.LocalRotation(), c.Expected), 1e-3f);
    }
}

TEST_F(TweenTest, AShakeStartedOverARunningOneSnapsTheFirstToItsEnd)
{
    Transform& target = NewTransform();
    ShakeSettings shake;
    shake.EndAtIdentity = true;
    shake.ZOnly = true;
    int completions = 0;
    Tweens::ShakeLocalRotation(target, shake).OnComplete([&] { ++completions; });
    Frames(10);
    // Completing the first shake puts the rotation at its end before the second begins, so the
    // second does not start from the middle of a swing. The snap comes from this call, not from
    // starting another shake.
    Tweens::KillTweensOf(target, true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(target.LocalRotation(), Math::Identity);
    Tweens::ShakeLocalRotation(target, shake).OnComplete([&] { ++completions; });
    Frames(31);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(target.LocalRotation(), Math::Identity);
}

TEST_F(TweenTest, ColourAndVolumeTweensReachTheirEnds)
{
    Holder& holder = SceneObject::Create("h").AddComponent<Holder>();
    Tweens::Colour(&holder, [&] { return holder.Colour; }, [&](const glm::vec4& c) { holder.Colour = c; },
                   {1.0f, 0.0f, 0.0f, 0.5f}, 0.3f);
    AudioSource& music = SceneObject::Create("music").AddComponent<AudioSource>();
    music.SetVolume(0.8f);
    bool faded = false;
    Tweens::Volume(music, 0.0f, 0.75f).OnComplete([&] { faded = true; });
    // 20 frames are 0.333 s: the 0.3 s colour tween is done, while the 0.75 s fade is still under
    // way. The 30 frames further down bring it to 0.833 s, past its end.
    Frames(20);
    EXPECT_EQ(holder.Colour, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_GT(music.Volume(), 0.0f);
    EXPECT_LT(music.Volume(), 0.8f);
    Frames(30);
    EXPECT_TRUE(faded);
    EXPECT_EQ(music.Volume(), 0.0f);
}

} // namespace
