/*
 * Builds three separate trees under the root it is given: the in-match screen, the count-down and
 * the touch controls. Each function returns its tree's root, so the caller can show or hide that
 * part by itself. The in-match screen adds its own leave button and hands the rest to the HUD and
 * chat layouts. In the touch tree, the look area, the stick and the buttons all hold a pointer to
 * one shared UITouchControls, which is therefore created before them.
 */
#include "framework/UI/Layout/UIMatchLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Input/UITouchButton.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/Input/UITouchLookArea.h"
#include "framework/UI/Input/UITouchStick.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIChatLayout.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIHudLayout.h"
#include "framework/UI/Menu/UIExitButton.h"
#include "framework/UI/UICountdown.h"

namespace Framework::UI
{
namespace
{
constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};

// The name is both the node's name and the input that UITouchButton is given, so it can't be
// changed for looks alone. The offset runs from the bottom right corner to the button's centre,
// because the pivot is moved to the middle.
void TouchButton(UITouchControls& controls, Engine::Transform& parent, const char* name, const char* picture,
                 const glm::vec2& offset, float size)
{
    Engine::SceneObject& object = UIFactory::Node(parent, name, {1.0f, 0.0f}, offset, {size, size});
    object.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Picture(object, picture, {1.0f, 1.0f, 1.0f, 0.5f});
    object.AddComponent<UITouchButton>(&controls, name);
}
} // namespace

Engine::SceneObject& UIMatchLayout::BuildGameUI(Engine::Transform& root)
{
    Engine::SceneObject& game = UIFactory::Node(root, "GameUI");
    Engine::SceneObject& leave = UIFactory::Node(game.GetTransform(), "Leave", {0.0f, 1.0f}, {24.0f, -20.0f}, {84.0f, 84.0f});
    UIFactory::RoundButton(leave, "UI/Icons/Pause");
    leave.AddComponent<UIExitButton>();
    UIHudLayout::Build(game.GetTransform());
    UIChatLayout::Build(game.GetTransform());
    return game;
}

Engine::SceneObject& UIMatchLayout::BuildCountdown(Engine::Transform& root)
{
    Engine::SceneObject& countdown = UIFactory::Node(root, "Countdown");
    Engine::SceneObject& face = UIFactory::Node(countdown.GetTransform(), "Number", {0.5f, 0.5f}, {0.0f, 60.0f}, {600.0f, 300.0f});
    face.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Engine::UIText& label = UIFactory::Label(face, "", 220.0f, UIArt::Amber, Engine::TextAnchor::MiddleCenter, true);
    // The component sits on the parent and gets the number as a separate object, so it can act on
    // the number without touching its own node.
    countdown.AddComponent<UICountdown>(&face, &label);
    return countdown;
}

Engine::SceneObject& UIMatchLayout::BuildTouchControls(Engine::Transform& root, bool alwaysShown)
{
    Engine::SceneObject& input = UIFactory::Node(root, "Input");
    Engine::SceneObject& pad = UIFactory::Node(input.GetTransform(), "Controls");
    // Lives on the outer node and is handed the pad as a child, so hiding the pad doesn't take
    // this component with it.
    UITouchControls& controls = input.AddComponent<UITouchControls>(&pad);
    controls.SetAlwaysShown(alwaysShown);
    Engine::Transform& inside = pad.GetTransform();

    // The look area lies under everything else, over the right half of the screen.
    Engine::SceneObject& look = UIFactory::Node(inside, "LookArea");
    // Spans from 40% of the width to the right edge at full height. The zero size delta below adds
    // nothing to the anchored area.
    look.GetComponent<Engine::RectTransform>()->SetAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
    look.GetComponent<Engine::RectTransform>()->SetSizeDelta({0.0f, 0.0f});
    // Invisible, but still an image that presses can hit; without one the area would have nothing
    // to catch a drag.
    look.AddComponent<Engine::UIImage>().SetColour(Clear);
    look.AddComponent<UITouchLookArea>(&controls);
    // Three quarters across the look area, which is 0.4 + 0.75 * 0.6 = 0.85 of the screen's width.
    Engine::SceneObject& lookHint = UIFactory::Node(look.GetTransform(), "Hint", {0.75f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    UIFactory::Picture(lookHint, "UI/Touch/Camera", {1.0f, 1.0f, 1.0f, 0.25f}).SetRaycastTarget(false);
    lookHint.GetComponent<Engine::UIImage>()->SetAlpha(0.45f);

    Engine::SceneObject& stick = UIFactory::Node(inside, "Stick", {0.0f, 0.0f}, {70.0f, 60.0f}, {240.0f, 240.0f});
    UIFactory::Picture(stick, "UI/Touch/StickBase", {0.1f, 0.16f, 0.29f, 0.45f});
    Engine::SceneObject& knob = UIFactory::Node(stick.GetTransform(), "Knob", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    knob.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    // Raycasts are off so that a touch on the knob reaches the stick's base, which carries
    // UITouchStick.
    UIFactory::Picture(knob, "UI/Touch/StickKnob", {1.0f, 1.0f, 1.0f, 0.7f}).SetRaycastTarget(false);
    stick.AddComponent<UITouchStick>(&controls, knob.GetComponent<Engine::RectTransform>());

    // The centres and sizes keep the four squares from overlapping. Jump and Push only just meet:
    // Jump's left edge is at -140 - 75 = -215 and Push's right edge at -270 + 55 = -215. Check the
    // neighbours when changing either number.
    TouchButton(controls, inside, "Jump", "UI/Touch/Jump", {-140.0f, 140.0f}, 150.0f);
    TouchButton(controls, inside, "Crouch", "UI/Touch/Crouch", {-290.0f, 80.0f}, 110.0f);
    TouchButton(controls, inside, "Sprint", "UI/Touch/Sprint", {-110.0f, 300.0f}, 110.0f);
    TouchButton(controls, inside, "Push", "UI/Touch/Push", {-270.0f, 230.0f}, 110.0f);
    return input;
}

} // namespace Framework::UI
