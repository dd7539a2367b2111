/*
 * Turns the registered canvases into flat lists once per frame, then feeds input through them and
 * draws from them. Layout walks each outermost canvas from parent to child, filling the entries,
 * selectables, scroll views and text fields that the later steps read. These lists hold raw
 * pointers and are rebuilt by every layout, so a change made by a handler calls for a second
 * layout before drawing. Clips are passed down the walk and narrowed at each clipping viewport.
 */
#include "engine/ui/UISystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenDraw.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIContentSizeFitter.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Engine
{

namespace
{

// The negative width is the mark for no clip. A width of zero is a real clip that hides
// everything.
constexpr glm::vec4 NoClip(0.0f, 0.0f, -1.0f, -1.0f);
// Reference units the focus halo shows round a focused widget.
constexpr float FocusHalo = 7.0f;

// Clip (0, 0, 100, 100) and rect (60, 50, 80, 20) give (60, 50, 40, 20). Rectangles that do not
// meet give a size of 0, not a negative one, so the result cannot be mistaken for NoClip.
glm::vec4 Intersect(const glm::vec4& clip, const glm::vec4& rect)
{
    if (clip.z < 0.0f)
    {
        return rect;
    }
    float x0 = std::max(clip.x, rect.x);
    float y0 = std::max(clip.y, rect.y);
    float x1 = std::min(clip.x + clip.z, rect.x + rect.z);
    float y1 = std::min(clip.y + clip.w, rect.y + rect.w);
    return glm::vec4(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
}

bool ClipEmpty(const glm::vec4& clip)
{
    return clip.z >= 0.0f && (clip.z <= 0.0f || clip.w <= 0.0f);
}

} // namespace

UISystem::UISystem() : m_Events(*this) {}

UISystem::~UISystem() = default;

void UISystem::PlaySound(const std::string& name)
{
    if (name.empty())
    {
        return;
    }
    AudioSystem& audio = AudioSystem::Get();
    audio.PlayInterface(audio.Clips().Get(name));
}

void UISystem::PlayClickSound() const
{
    PlaySound(m_ClickSound);
}

void UISystem::PlayHoverSound() const
{
    PlaySound(m_HoverSound);
}

UISystem& UISystem::Get()
{
    Runtime& runtime = Runtime::Current();
    if (UISystem* system = runtime.GetSystem<UISystem>())
    {
        return *system;
    }
    return runtime.AddSystem<UISystem>();
}

UISystem* UISystem::Find()
{
    return Runtime::Exists() ? Runtime::Current().GetSystem<UISystem>() : nullptr;
}

// Registering a canvas twice has no effect. The order of m_Canvases decides between canvases of
// equal sort order.
void UISystem::Register(Canvas& canvas)
{
    if (std::find(m_Canvases.begin(), m_Canvases.end(), &canvas) == m_Canvases.end())
    {
        m_Canvases.push_back(&canvas);
    }
}

void UISystem::Unregister(Canvas& canvas)
{
    m_Canvases.erase(std::remove(m_Canvases.begin(), m_Canvases.end(), &canvas), m_Canvases.end());
    // The sorted list holds the same raw pointers, so a canvas that leaves must go from both.
    m_Sorted.erase(std::remove(m_Sorted.begin(), m_Sorted.end(), &canvas), m_Sorted.end());
}

void UISystem::SortCanvases()
{
    m_Sorted.assign(m_Canvases.begin(), m_Canvases.end());
    // An insertion sort: stable (equal sort orders keep the order they were shown in) and, unlike
    // std::stable_sort, free of a temporary buffer; there are only a few canvases.
    for (size_t i = 1; i < m_Sorted.size(); ++i)
    {
        Canvas* canvas = m_Sorted[i];
        size_t j = i;
        for (; j > 0 && m_Sorted[j - 1]->SortOrder() > canvas->SortOrder(); --j)
        {
            m_Sorted[j] = m_Sorted[j - 1];
        }
        m_Sorted[j] = canvas;
    }
}

void UISystem::Layout()
{
    ++m_LayoutPasses;
    SortCanvases();
    // clear() keeps the capacity, so later frames can refill the lists without allocating.
    m_Entries.clear();
    m_Selectables.clear();
    m_ScrollViews.clear();
    m_Fields.clear();
    m_TopSelectables = 0;
    bool anySelectable = false;
    int topOrder = 0;
    for (Canvas* canvas : m_Sorted)
    {
        // A canvas inside another one is laid out as part of it.
        Transform* parent = canvas->GetTransform().Parent();
        if (parent && parent->Owner().GetComponentInParent<Canvas>())
        {
            continue;
        }
        size_t before = m_Selectables.size();
        LayoutCanvas(*canvas);
        // Canvases come in rising sort order, so the last order with selectables wins. With 3
        // selectables at order 0 and 2 at order 5, focus starts at index 3; another canvas at
        // order 5 leaves it there, and one without selectables never moves it.
        if (m_Selectables.size() > before && (!anySelectable || canvas->SortOrder() != topOrder))
        {
            // A higher canvas with widgets to focus (a popup) keeps the focus among its own.
            m_TopSelectables = before;
            topOrder = canvas->SortOrder();
            anySelectable = true;
        }
    }
}

void UISystem::LayoutCanvas(Canvas& canvas)
{
    RectTransform* rect = canvas.GetComponent<RectTransform>();
    if (!rect || !canvas.IsActiveAndEnabled())
    {
        return;
    }
    glm::vec2 screen(canvas.ScreenSize());
    float scale = canvas.ScaleFactor();
    // Centres the canvas and sizes it in reference units: a 1920 x 1080 screen at scale 1.5 gives
    // 1280 x 720, which the local scale below brings back to screen size.
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetPivot(glm::vec2(0.5f));
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    rect->SetSizeDelta(screen / scale);
    rect->ApplyLayout(glm::vec4(0.0f, 0.0f, screen));
    Transform& transform = canvas.GetTransform();
    if (transform.LocalScale() != glm::vec3(scale, scale, 1.0f))
    {
        transform.SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    rect->UpdateScreenMatrix(glm::mat4(1.0f));
    SceneObject& object = canvas.Owner();
    if (UIGraphic* graphic = object.GetComponent<UIGraphic>(); graphic && graphic->Enabled())
    {
        m_Entries.push_back({&object, rect, graphic, NoClip, 0, nullptr});
    }
    if (UILayoutGroup* group = object.GetComponent<UILayoutGroup>(); group && group->Enabled())
    {
        // Runs before the walk into the children, whose own ApplyLayout turns what the group sets
        // into their rectangles.
        group->Arrange(*rect);
    }
    glm::vec4 clip = ClipsChildren(*rect, nullptr) ? rect->WorldRect() : NoClip;
    for (Transform* child : transform.Children())
    {
        LayoutNode(child->Owner(), *rect, clip, 1);
    }
}

bool UISystem::ClipsChildren(RectTransform& rect, RectTransform* parent) const
{
    // A scroll view clips to its viewport: itself, or a child of its.
    for (RectTransform* holder : {&rect, parent})
    {
        if (!holder)
        {
            continue;
        }
        UIScrollView* view = holder->Parts().Scroll;
        if (view && view->Enabled() && view->ClipsContent() && view->Viewport() == &rect)
        {
            return true;
        }
    }
    return false;
}

void UISystem::LayoutNode(SceneObject& object, RectTransform& parent, glm::vec4 clip, int depth)
{
    // An inactive object, or below one without a RectTransform, ends the walk for its whole
    // subtree.
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
    {
        return;
    }
    const UIWidgetParts& parts = rect->Parts();
    // The order matters: the fitter settles the size before ApplyLayout uses it, the screen matrix
    // follows from the parent's, which is already up to date, and the group arranges children only
    // once this rectangle is known.
    if (parts.Fitter && parts.Fitter->Enabled())
    {
        parts.Fitter->FitSize(*rect);
    }
    rect->ApplyLayout(parent.Rect());
    rect->UpdateScreenMatrix(parent.LocalToScreen());
    if (parts.Group && parts.Group->Enabled())
    {
        parts.Group->Arrange(*rect);
    }
    if (parts.Field && parts.Field->Enabled())
    {
        m_Fields.push_back(parts.Field);
    }
    if (UIGraphic* graphic = parts.Graphic; graphic && graphic->Enabled())
    {
        UIInputField* owner = nullptr;
        // Finds only fields already visited, such as one on this object or an ancestor, which is
        // why fields are collected before the graphic is handled.
        for (UIInputField* candidate : m_Fields)
        {
            if (candidate->TextComponent() == graphic)
            {
                owner = candidate;
            }
        }
        m_Entries.push_back({&object, rect, graphic, clip, depth, owner});
    }
    if (UISelectable* selectable = parts.Selectable; selectable && selectable->Enabled())
    {
        // Applied before the interactable test, so a disabled widget still gets its disabled look
        // though focus navigation will not see it.
        selectable->ApplyLook();
        if (selectable->Interactable() && !ClipEmpty(clip))
        {
            m_Selectables.push_back(selectable);
        }
    }
    if (parts.Scroll && parts.Scroll->Enabled())
    {
        m_ScrollViews.push_back(parts.Scroll);
    }
    // Narrowed only after this node's entry was stored, so a viewport's own graphic keeps the
    // outer clip. The clip is passed by value, so siblings are not affected.
    if (ClipsChildren(*rect, &parent))
    {
        clip = Intersect(clip, rect->WorldRect());
    }
    for (Transform* child : object.GetTransform().Children())
    {
        LayoutNode(child->Owner(), *rect, clip, depth + 1);
    }
}

void UISystem::Draw(ScreenDraw& screen)
{
    if (!screen.Recording())
    {
        return;
    }
    UIPainter painter(screen);
    // Null when focus is not to be shown, which turns off both the halo and the outline below.
    UISelectable* focused = m_Events.FocusShown() ? m_Events.Selected() : nullptr;
    for (const Entry& entry : m_Entries)
    {
        if (ClipEmpty(entry.Clip))
        {
            continue;
        }
        painter.SetClip(entry.Clip);
        painter.SetMatrix(entry.Rect->LocalToScreen());
        bool focusHere = focused && entry.Object == &focused->Owner();
        auto* image = focusHere ? dynamic_cast<UIImage*>(entry.Graphic) : nullptr;
        if (image)
        {
            // A halo of the widget's own shape behind it, a few units larger all round.
            const glm::vec4& rect = entry.Rect->Rect();
            // The halo goes before the graphic so that the graphic covers its middle. A 100 x 40
            // widget gets a 114 x 54 silhouette. Graphics that are not images get an outline on
            // top instead.
            image->DrawSilhouette(
                painter, rect + glm::vec4(-FocusHalo, -FocusHalo, 2.0f * FocusHalo, 2.0f * FocusHalo),
                m_FocusColour);
        }
        entry.Graphic->Draw(painter, entry.Rect->Rect());
        if (entry.Field)
        {
            DrawCaret(painter, *entry.Field);
        }
        if (focusHere && !image)
        {
            painter.Outline(entry.Rect->Rect(), 4.0f, m_FocusColour);
        }
    }
    painter.SetClip(NoClip);
}

void UISystem::DrawCaret(UIPainter& painter, UIInputField& field)
{
    float caretX = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    float height = 0.0f;
    UIText* text = field.TextComponent();
    if (!text || !field.CaretGeometry(caretX, from, to, height))
    {
        return;
    }
    const glm::vec4& rect = text->Rect()->Rect();
    glm::vec2 origin = text->BlockOrigin(rect);
    // The origin is the top of the block and y grows upwards, so a top of 30 and a height of 20
    // put the bottom at 10.
    float bottom = origin.y - height;
    // The selection is drawn first so that the caret, 2 units wide and centred on caretX, stays
    // visible over it.
    if (to > from)
    {
        painter.Rect(glm::vec4(origin.x + from, bottom, to - from, height),
                     glm::vec4(0.35f, 0.6f, 1.0f, 0.45f));
    }
    if (height > 0.0f)
    {
        painter.Rect(glm::vec4(origin.x + caretX - 1.0f, bottom, 2.0f, height), text->DrawColour());
    }
}

void UISystem::OnOverlay()
{
    if (m_Canvases.empty())
    {
        return;
    }
    float unscaled = Time::UnscaledDeltaTime();
    // Layout comes before the events so that input is matched against where widgets are this
    // frame.
    Layout();
    bool changed = m_Events.Process(Input::Find(), unscaled);
    for (UIScrollView* view : m_ScrollViews)
    {
        // The list is from this frame's layout; a handler may have hidden the view since.
        if (view->IsActiveAndEnabled())
        {
            // Advance stands on the left of the || so that it runs for each active view even when
            // changed is already true.
            changed = view->Advance(unscaled) || changed;
        }
    }
    // Handlers and scrolling may have moved, shown or hidden widgets: draw what is true now.
    if (changed)
    {
        Layout();
    }
    // Without a render system, layout and events have still run and only the drawing is left out.
    if (RenderSystem* render = RenderSystem::Find())
    {
        Draw(render->Screen());
    }
}

} // namespace Engine
