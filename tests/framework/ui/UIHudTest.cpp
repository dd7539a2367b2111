// The match screen's HUD in a whole headless game: the lava countdown, the power-up buttons (their
// price, their key, refusing without coins or while the power-up runs), the interact button
// following the player's character and the off-screen indicators at the screen's edge.

#include "framework/ui/UIScreensFixture.h"

#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/Coins.h"
#include "framework/Core/FrameworkData.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/Monitors/Indicator.h"
#include "framework/UI/Monitors/OffScreenIndicator.h"
#include "framework/UI/Monitors/UIInteractButton.h"
#include "framework/UI/Powerups/UIPowerUpButton.h"
#include "framework/UI/Powerups/UIPowerUpTimer.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/UILavaTimer.h"
#include "game/Maps/LavaMapData.h"
#include "game/PowerUps/Booster.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace
{

using Framework::UI::Powerups::UIPowerUpButton;

// Each test runs the real game frame by frame and pokes the HUD through these helpers. Play starts
// a match, Piece finds a HUD object by name, and Button and Player build on that to reach a
// power-up button or the local character. Time passes only when Frame runs, so every wait is a
// count of frames, and checks made without a Frame in between expect the HUD to react at once.
class UIHudTest : public Tests::UIScreensFixture
{
protected:
    // The match under way with the test map's lava taking lavaSeconds.
    void Play(int lavaSeconds = 30)
    {
        // Set before the match starts, so that the countdown begins from this value.
        Runtime().GetResources().Load<LavaMapData>(App::TestMap::DataPath)->SetLavaMovementDuration(lavaSeconds);
        StartGame();
        // A fatal assertion returns only from Play, not from the test, which is why callers wrap
        // Play in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(StartGameAndWait());
        Frame();
    }

    Engine::SceneObject& Piece(std::string_view name)
    {
        // Inactive objects are found too: the tests fetch LavaTimer and Interact while these are
        // still hidden.
        Engine::Transform* found = Framework::UIManager::Instance()->GameUI()->GetTransform().FindDeep(name);
        EXPECT_NE(found, nullptr) << name;
        return found->Owner();
    }

    // The number becomes part of the object's name, so Button(7) looks for PowerUp7. The tests use
    // 1 to 7.
    UIPowerUpButton& Button(int number)
    {
        return *Piece("PowerUp" + std::to_string(number)).GetComponent<UIPowerUpButton>();
    }

    Framework::Character::FrameworkCharacter& Player()
    {
        return *PlayerCharacter::Local()->GetComponent<Framework::Character::FrameworkCharacter>();
    }

    void Seconds(float seconds)
    {
        // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 1.05 seconds
        // is 63 frames even if the float product lands just under 63.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
        {
            Frame();
        }
    }

    // Turned in its plane at some frame of the next few: shaking.
    bool Shakes(const Engine::SceneObject& object)
    {
        bool turned = false;
        for (int frame = 0; frame < 10; ++frame)
        {
            // The w of a unit quaternion is the cosine of half the angle, so below 0.99999 means a
            // turn of more than about half a degree. The loop runs all ten frames even once a turn
            // is seen, so a call costs a fixed time that callers can allow for.
            turned = turned || std::abs(object.GetTransform().LocalRotation().w) < 0.99999f;
            Frame();
        }
        return turned;
    }
};

TEST_F(UIHudTest, TheLavaTimerCountsTheMapsLavaTimeDownToZeroAndThenHides)
{
    // Play is not used here, because the timer must also be checked before a match has started.
    StartGame();
    Engine::SceneObject& timer = Piece("LavaTimer");
    EXPECT_FALSE(timer.ActiveSelf()) << "hidden until a match starts";
    Frame();
    Runtime().GetResources().Load<LavaMapData>(App::TestMap::DataPath)->SetLavaMovementDuration(5);
    ASSERT_TRUE(StartGameAndWait());
    Engine::UIText* label = timer.GetComponent<Framework::UI::UILavaTimer>()->TimerText();
    EXPECT_TRUE(timer.ActiveInHierarchy());
    // No frame has been run since the match started, so the full time still shows.
    EXPECT_EQ(label->Text(), "00:05");
    // The extra 0.05 seconds puts each check just past a tick. The three waits add up to 1.05,
    // 4.05 and 5.05 seconds, giving 00:04, 00:01 and 00:00.
    Seconds(1.05f);
    EXPECT_EQ(label->Text(), "00:04");
    Seconds(3.0f);
    EXPECT_EQ(label->Text(), "00:01");
    EXPECT_TRUE(timer.ActiveSelf());
    Seconds(1.0f);
    // The label keeps its last text after the timer hides, so both can be checked together.
    EXPECT_EQ(label->Text(), "00:00");
    EXPECT_FALSE(timer.ActiveSelf());
}

TEST_F(UIHudTest, APowerUpButtonRefusesWithoutCoinsAndChargesItsPriceOnce)
{
    ASSERT_NO_FATAL_FAILURE(Play());
    UIPowerUpButton& shield = Button(7);
    ASSERT_EQ(shield.Price(), 100);
    EXPECT_EQ(Piece("PowerUp7").GetTransform().FindDeep("Value")->Owner().GetComponent<Engine::UIText>()->Text(), "100");

    // One coin short of the price of 100, the closest balance that must still be refused.
    Framework::Coins::SetValue(99);
    Click(*Piece("PowerUp7").GetComponent<Engine::UIButton>());
    EXPECT_FALSE(Player().IsPowerUpActive<Game::PowerUps::Shield>());
    EXPECT_EQ(Framework::Coins::Value(), 99);
    Engine::SceneObject& counter = Piece("Coins").GetTransform().FindDeep("Counter")->Owner();
    Engine::SceneObject& button = Piece("PowerUp7");
    // Each Shakes call uses up ten frames, so the price tag is watched over the first ten after
    // the click, the counter over the next ten and the button over the ten after that. The order
    // matters: the counter must still be shaking when its turn comes.
    EXPECT_TRUE(Shakes(*shield.PriceObject())) << "the price tag shakes";
    EXPECT_TRUE(Shakes(counter)) << "and the coins with it";
    EXPECT_FALSE(Shakes(button));

    // Another 36 frames pass before the next press, to keep the refusal's shake apart from what
    // follows.
    Seconds(0.6f);
    // Exactly the price: a balance equal to it is enough and leaves 0.
    Framework::Coins::SetValue(100);
    Click(*Piece("PowerUp7").GetComponent<Engine::UIButton>());
    EXPECT_TRUE(Player().IsPowerUpActive<Game::PowerUps::Shield>());
    EXPECT_EQ(Framework::Coins::Value(), 0);
    EXPECT_FLOAT_EQ(shield.Timer()->TimerImage()->FillAmount(), 1.0f) << "the ring is full as it starts";

    // A second press while it runs costs nothing and says no with a shake of the button.
    Framework::Coins::SetValue(500);
    // With 500 coins the price is no obstacle, so only the running shield can be the reason for
    // refusing.
    Click(*Piece("PowerUp7").GetComponent<Engine::UIButton>());
    EXPECT_EQ(Framework::Coins::Value(), 500);
    EXPECT_TRUE(Shakes(button));

    // The second click took 2 frames and Shakes 10, and this wait adds 53. That makes 65 frames,
    // just over one second, so the ring should have lost one whole second of the duration.
    Seconds(1.05f - 10.0f / 60.0f);
    const float duration = static_cast<float>(Player().GetPowerUp<Game::PowerUps::Shield>()->Duration());
    EXPECT_NEAR(shield.Timer()->TimerImage()->FillAmount(), (duration - 1.0f) / duration, 1e-4f) << "it drains";
}

TEST_F(UIHudTest, AFingerOnAPowerUpButtonPressesItOverTheLookArea)
{
    ASSERT_NO_FATAL_FAILURE(Play());
    Find<Framework::UI::UITouchControls>()->SetAlwaysShown(true);
    // Gives the touch controls a frame to appear, so that they are there when the finger comes
    // down.
    Frame();
    const glm::vec2 point = Centre(*Piece("PowerUp7").GetComponent<Engine::RectTransform>());
    // The pointer is driven by hand because Click does not pass the third argument.
    m_Script->SetPointer(true, point, true);
    Frame();
    m_Script->SetPointer(false, point, true);
    Frame();
    EXPECT_TRUE(Player().IsPowerUpActive<Game::PowerUps::Shield>());
}

TEST_F(UIHudTest, KeyBadgesAreLeftOutWhileTheTouchControlsAreInUse)
{
    StartGame();
    // Set once the scene exists, so Find can reach the controls, but before the match starts, so
    // the HUD comes up with touch already in use.
    Find<Framework::UI::UITouchControls>()->SetAlwaysShown(true);
    ASSERT_TRUE(StartGameAndWait());
    Frame();
    EXPECT_FALSE(Piece("PowerUp1").GetTransform().FindDeep("Key")->Owner().ActiveSelf());
}

TEST_F(UIHudTest, TheNumberKeysPressTheButtonsAndPayForThem)
{
    ASSERT_NO_FATAL_FAILURE(Play());
    Framework::Coins::SetValue(250);
    EXPECT_EQ(Button(2).UseButton(), "PowerUp2");
    EXPECT_EQ(Piece("PowerUp2").GetTransform().FindDeep("Cap")->Owner().GetComponent<Engine::UIText>()->Text(), "2");
    // The key takes the same path as a click: it must start the power-up and also take the price,
    // 250 - 100 = 150.
    m_Script->TapKey(Engine::Key::Num2);
    Frame();
    Frame();
    EXPECT_TRUE(Player().IsPowerUpActive<Game::PowerUps::Booster>());
    EXPECT_EQ(Framework::Coins::Value(), 150);
    EXPECT_GT(Button(2).Timer()->Value(), 0);
}

TEST_F(UIHudTest, WithFreePowerUpsAnyStartCoolsEveryButtonDownForEightSeconds)
{
    // Switched on before Play, so the scene and its buttons start with free power-ups.
    Runtime().GetResources().Load<Framework::FrameworkData>("FrameworkData")->SetABFreePowerups(true);
    ASSERT_NO_FATAL_FAILURE(Play());
    // With an empty balance, a start can only succeed if nothing is charged.
    Framework::Coins::SetValue(0);
    EXPECT_FALSE(Button(7).PriceObject()->ActiveSelf()) << "no prices to show";
    m_Script->TapKey(Engine::Key::Num7);
    Frame();
    Frame();
    ASSERT_TRUE(Player().IsPowerUpActive<Game::PowerUps::Shield>());
    EXPECT_EQ(Framework::Coins::Value(), 0);
    // All seven timers must hold the full cool-down, including those of power-ups that never
    // started. Only two frames have gone by since the key, so no whole second has been counted
    // off.
    for (int number = 1; number <= 7; ++number)
    {
        EXPECT_EQ(Button(number).Timer()->Value(), UIPowerUpButton::FreeCoolDownSeconds) << number;
    }
    // The booster is not running itself; its button refuses only because the shield's start set it
    // cooling down.
    m_Script->TapKey(Engine::Key::Num2);
    Frame();
    Frame();
    EXPECT_FALSE(Player().IsPowerUpActive<Game::PowerUps::Booster>()) << "cooling down";
    // Stopped through the character and checked without a frame between, so the buttons must clear
    // as part of the stop itself.
    Player().TryStopPowerUp<Game::PowerUps::Shield>();
    EXPECT_EQ(Button(2).Timer()->Value(), 0) << "any stop clears every button";
}

TEST_F(UIHudTest, ThePriceShowsInRedWhileTheBalanceFallsShort)
{
    ASSERT_NO_FATAL_FAILURE(Play());
    Engine::UIText* price = Piece("PowerUp1").GetTransform().FindDeep("Value")->Owner().GetComponent<Engine::UIText>();
    Framework::Coins::SetValue(40);
    // White is the colour of an affordable price, so the check is only that the text is no longer
    // white. No frame is run: the colour has to follow the balance at once.
    EXPECT_NE(price->Colour(), glm::vec4(1.0f));
    Framework::Coins::SetValue(400);
    EXPECT_EQ(price->Colour(), glm::vec4(1.0f));
}

TEST_F(UIHudTest, TheInteractButtonFollowsWhatTheCharacterCanReach)
{
    ASSERT_NO_FATAL_FAILURE(Play());
    Engine::SceneObject& interact = Piece("Interact");
    EXPECT_FALSE(interact.ActiveSelf()) << "nothing in reach";
    Engine::SceneObject& player = PlayerCharacter::Local()->Owner();
    // The event is raised on the character's own object, so the button hears only the character it
    // is following.
    Kitbase::EventHandler::Execute(player, Events::OnCharacterCanInteract, true);
    EXPECT_TRUE(interact.ActiveSelf());
    Kitbase::EventHandler::Execute(player, Events::OnCharacterCanInteract, false);
    EXPECT_FALSE(interact.ActiveSelf());

    // Another character spawning as the player's: the first one's reach no longer counts.
    BaseCharacter* bot = Framework::FrameworkManager::Instance()->CurrentMatch()->Characters()[1].Get();
    ASSERT_NE(bot, nullptr);
    // Announcing the bot as the local character must move the button's attention from the old
    // object to the new one. The next event, on the old object, would show the button if it were
    // still being listened to.
    Kitbase::EventHandler::Execute(CharacterEvents::OnLocalCharacterSpawned, bot);
    Kitbase::EventHandler::Execute(player, Events::OnCharacterCanInteract, true);
    EXPECT_FALSE(interact.ActiveSelf());
    Kitbase::EventHandler::Execute(bot->Owner(), Events::OnCharacterCanInteract, true);
    EXPECT_TRUE(interact.ActiveSelf());
}

TEST_F(UIHudTest, AnIndicatorIsClampedToTheScreenEdgeAndSaysHowFarItsTargetIs)
{
    ASSERT_NO_FATAL_FAILURE(Play());
    auto* indicators = Piece("Indicators").GetComponent<Framework::UI::Monitors::OffScreenIndicator>();
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec2 screen = camera->ScreenSize();
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    const Engine::Transform& view = camera->GetTransform();
    // The targets are placed along the camera's own axes, so the cases hold wherever the camera
    // happens to stand and look.
    const glm::vec3 eye = view.DrawPosition();
    const glm::vec3 forward = view.DrawRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right = view.DrawRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 player = PlayerCharacter::Local()->GetTransform().Position();

    struct Case
    {
        const char* Name;
        glm::vec3 Place;
        bool OnScreen;
    };
    // Straight ahead but far out to the right; behind the camera and to its right (pointed at from
    // the left, mirrored); in view.
    for (const Case& c : {Case{"right", eye + forward * 10.0f + right * 60.0f, false},
                          Case{"behind", eye - forward * 10.0f + right * 3.0f, false},
                          Case{"ahead", eye + forward * 20.0f, true}})
    {
        SCOPED_TRACE(c.Name);
        Engine::SceneObject& target = Engine::SceneObject::Create("Target");
        target.GetTransform().SetPosition(c.Place);
        Framework::UI::Monitors::Indicator* indicator = indicators->SetTarget(target);
        ASSERT_NE(indicator, nullptr);
        Frame();
        // Projected after the frame, so it uses the camera as it stands once the indicator has
        // been updated.
        const glm::vec3 point = camera->WorldToScreenPoint(c.Place);
        EXPECT_EQ(indicator->OnScreen(), c.OnScreen);
        // Distance is measured from the player, not the camera, and rounded down: 59.9 metres
        // reads as 59.
        EXPECT_EQ(indicator->Metres(), static_cast<int>(std::floor(glm::length(player - c.Place))));
        EXPECT_EQ(indicator->Text()->Text(), std::to_string(indicator->Metres()) + " m");
        // Arrow and image exclude each other: the arrow for a target out of view, the image for
        // one in view.
        EXPECT_EQ(indicator->Arrow()->ActiveSelf(), !c.OnScreen);
        EXPECT_EQ(indicator->Image()->ActiveSelf(), c.OnScreen);
        if (c.OnScreen)
        {
            EXPECT_NEAR(indicator->ScreenPosition().x, point.x, 0.5f);
            EXPECT_NEAR(indicator->ScreenPosition().y, point.y, 0.5f);
        }
        else
        {
            // The centre has z 0, so d.z is the point's depth. A negative depth is behind the
            // camera, where projection mirrors the point, and negating the whole vector undoes
            // that.
            glm::vec3 d = point - centre;
            d = d.z < 0.0f ? -d : d;
            // The edge sits at nine tenths of the half width: on a screen 1280 wide that is 576
            // either side of 640, so 64 or 1216.
            const float edgeX = centre.x + (d.x > 0.0f ? 1.0f : -1.0f) * 0.9f * screen.x * 0.5f;
            EXPECT_NEAR(indicator->ScreenPosition().x, edgeX, 0.5f);
            // Follows the line from the centre through the point until it meets that vertical
            // edge. This holds because both off-screen targets lie mostly sideways, so the line
            // reaches a side before the top or bottom.
            EXPECT_NEAR(indicator->ScreenPosition().y, centre.y + d.y / d.x * (edgeX - centre.x), 0.5f);
            EXPECT_NEAR(indicator->Angle(), std::atan2(d.y, d.x), 1e-4f);
        }
        // Removed in every round, so the next case starts with an empty list.
        indicators->RemoveTarget(target);
        EXPECT_TRUE(indicators->Indicators().empty());
    }
    // The right-hand one points right, the one behind to the right is pointed at from the left.
}

// EdgePoint is static and works from its arguments alone, so a plain TEST without a running game
// is enough.
TEST(OffScreenIndicatorEdge, PointsOutOfTheTopAndBottomAreHeldToTheBounds)
{
    const glm::vec3 centre(640.0f, 360.0f, 0.0f);
    // Nine tenths of the half size of a 1280 by 720 screen: 640 * 0.9 = 576 and 360 * 0.9 = 324.
    const glm::vec3 bounds(576.0f, 324.0f, 0.0f);
    struct Case
    {
        glm::vec3 Point;
        glm::vec2 Edge;
    };
    // The second point lies straight above the centre, where x does not change and a slope of y
    // over x would divide by zero. In the third the offset (-100, -1000) shrinks by 0.324 to reach
    // the bound, giving (-32.4, -324). In the fourth the negative depth flips (2000, 0), so the
    // left edge is expected.
    for (const Case& c : {Case{{640.0f + 2000.0f, 360.0f, 5.0f}, {640.0f + 576.0f, 360.0f}},
                          Case{{640.0f, 360.0f + 5000.0f, 5.0f}, {640.0f, 360.0f + 324.0f}},
                          Case{{640.0f - 100.0f, 360.0f - 1000.0f, 5.0f}, {640.0f - 32.4f, 360.0f - 324.0f}},
                          Case{{640.0f + 2000.0f, 360.0f, -5.0f}, {640.0f - 576.0f, 360.0f}}})
    {
        float angle = 0.0f;
        const glm::vec3 edge = Framework::UI::Monitors::OffScreenIndicator::EdgePoint(c.Point, centre, bounds, angle);
        EXPECT_NEAR(edge.x, c.Edge.x, 0.01f) << c.Point.x << "," << c.Point.y;
        EXPECT_NEAR(edge.y, c.Edge.y, 0.01f) << c.Point.x << "," << c.Point.y;
    }
}

} // namespace
