/*
 * Builds the pause screen as a window on its own canvas: a half-transparent backdrop, a centred
 * panel, a title and three buttons. The button pointers are gathered in a Parts struct and handed
 * to the UIPauseWindow component, which is where presses get their meaning, as no listener is
 * attached here. The window is hidden as the last step and returned to the caller.
 */
#include "framework/UI/Layout/UIPauseLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UICanvasFit.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIRootLayout.h"
#include "framework/UI/Windows/UIPauseWindow.h"

namespace Framework::UI
{

Windows::UIPauseWindow& UIPauseLayout::Build()
{
    Engine::SceneObject& root = Engine::SceneObject::Create("PauseUI");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight});
    canvas.SetSortOrder(SortOrder);
    root.AddComponent<UICanvasFit>(glm::vec2(UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight),
                                   UIRootLayout::PortraitWidth);

    Engine::SceneObject& window = UIFactory::Node(root.GetTransform(), "PauseWindow");
    window.AddComponent<Engine::UIImage>().SetColour({0.06f, 0.09f, 0.2f, 0.6f});
    Engine::SceneObject& panel = UIFactory::Node(window.GetTransform(), "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 500.0f});
    panel.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    UIFactory::Picture(panel, "UI/Panel", UIArt::Cream);
    Engine::Transform& inside = panel.GetTransform();
    Engine::SceneObject& title = UIFactory::Node(inside, "Title", {0.5f, 1.0f}, {0.0f, -26.0f}, {460.0f, 80.0f});
    UIFactory::Label(title, "Paused", 64.0f, UIArt::Navy).SetBold(true);

    Windows::UIPauseWindow::Parts parts;
    // The buttons share one size and go down in steps of 110: 96 of height and a gap of 14, giving
    // 126, 236 and 346. A taller button or a fourth one needs the steps and the panel's height of
    // 500 changed as well.
    Engine::SceneObject& resume = UIFactory::Node(inside, "Resume", {0.5f, 1.0f}, {0.0f, -126.0f}, {380.0f, 96.0f});
    parts.Resume = &UIFactory::Button(resume, "UI/ButtonPrimary", UIArt::Lava, "UI/Icons/Play", "Resume", 44.0f);
    Engine::SceneObject& settings = UIFactory::Node(inside, "Settings", {0.5f, 1.0f}, {0.0f, -236.0f}, {380.0f, 96.0f});
    parts.Settings =
        &UIFactory::Button(settings, "UI/ButtonSecondary", UIArt::Sky, "UI/Icons/Settings", "Settings", 44.0f);
    Engine::SceneObject& leave = UIFactory::Node(inside, "Leave", {0.5f, 1.0f}, {0.0f, -346.0f}, {380.0f, 96.0f});
    parts.Leave = &UIFactory::Button(leave, "UI/ButtonSecondary", UIArt::Sky, "UI/Icons/Exit", "Leave", 44.0f);

    // Parts has to be complete here, since it is passed to the component as it is built.
    Windows::UIPauseWindow& pause = window.AddComponent<Windows::UIPauseWindow>(parts);
    // Hides the window object and not the canvas root, so showing the screen again means
    // activating this object alone.
    window.SetActive(false);
    return pause;
}

} // namespace Framework::UI
