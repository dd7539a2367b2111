/*
 * Builds the rate and share buttons, their counters and the toast, and hands the pointers to a
 * ShareService component on the same "Share" object. Counted makes each button with its label and
 * returns both, one as the result and one through a reference. Counters and toast text start empty
 * and no listener is attached here, so what they show and do is left to the service. The toast
 * object is still active when the service receives it.
 */
#include "framework/UI/Layout/UIShareLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"
#include "monetization/Sharing/ShareService.h"

namespace Framework::UI
{
namespace
{
// A round button with its counter under it; x is the button's centre from the right edge.
Engine::UIButton& Counted(Engine::Transform& parent, const char* name, const char* icon, float x,
                          Engine::UIText*& counter)
{
    // With a centred pivot the button reaches from 78 - 46 = 32 to 124 above the bottom edge, and
    // the counter, centred at 16, lies below it.
    Engine::SceneObject& button = UIFactory::Node(parent, name, {1.0f, 0.0f}, {x, 78.0f}, {92.0f, 92.0f});
    button.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Engine::UIButton& pressable = UIFactory::RoundButton(button, icon);
    Engine::SceneObject& count = UIFactory::Node(parent, std::string(name) + "Count", {1.0f, 0.0f}, {x, 16.0f}, {130.0f, 34.0f});
    count.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    counter = &UIFactory::Label(count, "", 28.0f, UIArt::White, Engine::TextAnchor::MiddleCenter, true);
    return pressable;
}
} // namespace

Monetization::ShareService& UIShareLayout::Build(Engine::Transform& menuWindow)
{
    Engine::SceneObject& share = UIFactory::Node(menuWindow, "Share");
    Monetization::ShareService::Parts parts;
    Engine::Transform& inside = share.GetTransform();
    // Counted fills the counter field through its last argument while its result goes into the
    // button field, so one call sets both.
    parts.HeartButton = &Counted(inside, "Rate", "UI/Icons/Rate", -170.0f, parts.HeartCount);
    parts.ShareButton = &Counted(inside, "ShareButton", "UI/Icons/Share", -64.0f, parts.ShareCount);

    // At 142 the toast clears the tops of the buttons at 124 by 18.
    Engine::SceneObject& toast = UIFactory::Node(inside, "ShareToast", {1.0f, 0.0f}, {-24.0f, 142.0f}, {400.0f, 78.0f});
    UIFactory::Picture(toast, "UI/Toast", UIArt::Navy, 0.8f).SetRaycastTarget(false);
    Engine::SceneObject& line = UIFactory::Node(toast.GetTransform(), "Line");
    line.GetComponent<Engine::RectTransform>()->Stretch({14.0f, 4.0f, 14.0f, 4.0f});
    parts.ToastLabel = &UIFactory::Label(line, "", 20.0f, UIArt::White);
    parts.ToastLabel->SetWrap(true);
    parts.Toast = &toast;
    return share.AddComponent<Monetization::ShareService>(parts);
}

} // namespace Framework::UI
