#pragma once
// Runs the widget trees once per frame after the after-frame hooks: lays out every active canvas
// for the screen, routes input through the event system, lays out again if a widget heard of
// something (a handler may have changed the tree), then draws into the screen overlay in tree order (children
// over parents, higher sort orders over lower). Buffers are reused, so a shown screen allocates nothing per
// frame. Headless, layout and events run the same and the drawing is dropped.

#include "engine/runtime/FrameSystem.h"
#include "engine/ui/UIEventSystem.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Canvas;
class RectTransform;
class ScreenDraw;
class SceneObject;
class UIGraphic;
class UIInputField;
class UIPainter;
class UIScrollView;
class UISelectable;

class UISystem : public FrameSystem
{
public:
    UISystem();
    ~UISystem() override;

    // The current runtime's UI system, added on first use.
    static UISystem& Get();
    // Without adding one.
    static UISystem* Find();

    UIEventSystem& Events() { return m_Events; }

    // Lays out every active canvas (the frame calls it; tests may too).
    void Layout();
    // Draws every active canvas into screen.
    void Draw(ScreenDraw& screen);
    // Colour of the frame drawn round the focused widget when focus came from keys or a pad.
    void SetFocusFrameColour(const glm::vec4& colour) { m_FocusColour = colour; }
    // The clips (by name in the clip library) every button plays when clicked and when the pointer
    // comes over it; empty: none.
    void SetButtonSounds(std::string click, std::string hover)
    {
        m_ClickSound = std::move(click);
        m_HoverSound = std::move(hover);
    }
    // Buttons call these.
    void PlayClickSound() const;
    void PlayHoverSound() const;

    // What the last layout found to draw and hit, in drawing order.
    struct Entry
    {
        SceneObject* Object;
        RectTransform* Rect;
        UIGraphic* Graphic;
        // Screen-pixel clip (x, y, width, height); width < 0: none.
        glm::vec4 Clip;
        int Depth;
        // The text field whose caret and selection go over this graphic (its text), or nullptr.
        UIInputField* Field;
    };
    const std::vector<Entry>& Entries() const { return m_Entries; }
    const std::vector<Canvas*>& Canvases() const { return m_Canvases; }
    // The interactable selectables shown, in tree order (focus navigation picks among them).
    const std::vector<UISelectable*>& Selectables() const { return m_Selectables; }
    // Where the selectables of the topmost sort order with any begin: focus moves among those.
    size_t TopSelectablesBegin() const { return m_TopSelectables; }

    // Canvases join and leave as they are enabled and disabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Frames laid out since start (layout runs twice in a frame when a handler changed something).
    uint64_t LayoutPasses() const { return m_LayoutPasses; }

    void OnOverlay() override;

private:
    void SortCanvases();
    static void PlaySound(const std::string& name);
    void LayoutCanvas(Canvas& canvas);
    void LayoutNode(SceneObject& object, RectTransform& parent, glm::vec4 clip, int depth);
    bool ClipsChildren(RectTransform& rect, RectTransform* parent) const;
    void DrawCaret(UIPainter& painter, UIInputField& field);

    UIEventSystem m_Events;
    std::vector<Canvas*> m_Canvases;
    std::vector<Canvas*> m_Sorted;
    std::vector<Entry> m_Entries;
    std::vector<UISelectable*> m_Selectables;
    size_t m_TopSelectables = 0;
    std::vector<UIScrollView*> m_ScrollViews;
    std::vector<UIInputField*> m_Fields;
    glm::vec4 m_FocusColour{1.0f, 0.85f, 0.2f, 1.0f};
    uint64_t m_LayoutPasses = 0;
    std::string m_ClickSound;
    std::string m_HoverSound;
};

} // namespace Engine
