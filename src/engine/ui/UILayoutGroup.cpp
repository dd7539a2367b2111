/*
 * Measures widgets and places them for layout groups. PreferredSizeOf starts from an enabled
 * group, else an enabled text, else the widget's own rectangle, and then lets a layout element
 * override either side. LayoutChildren filters the children that take part, and SetChildRect turns
 * top-left coordinates into an anchored position. Sizes read through Rect() come from an earlier
 * layout, so stretched widgets and wrapped text need one before their answer is current.
 */
#include "engine/ui/UILayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/AnchorFraction.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIText.h"

namespace Engine
{

namespace
{

glm::vec2 OwnSize(RectTransform& rect)
{
    glm::vec2 size = rect.SizeDelta();
    // A stretched side takes its size from the parent: read it from the last layout.
    if (rect.AnchorMin().x != rect.AnchorMax().x)
    {
        size.x = rect.Rect().z;
    }
    if (rect.AnchorMin().y != rect.AnchorMax().y)
    {
        size.y = rect.Rect().w;
    }
    return size;
}

} // namespace

glm::vec2 UILayoutGroup::PreferredSizeOf(RectTransform& rect)
{
    glm::vec2 size;
    const UIWidgetParts& parts = rect.Parts();
    if (UILayoutGroup* group = parts.Group; group && group->Enabled())
    {
        size = group->PreferredSize(rect);
    }
    else if (UIText* text = parts.Text; text && text->Enabled())
    {
        // Wrapped text needs its present width to work out its height; unwrapped text is passed 0.
        size = text->PreferredSize(text->Wrap() ? rect.Rect().z : 0.0f);
    }
    else
    {
        size = OwnSize(rect);
    }
    if (UILayoutElement* element = parts.Element; element && element->Enabled())
    {
        // Zero is a real override, only negatives mean unset. An element with width 120 and height
        // -1 on an 80 x 30 widget gives 120 x 30.
        if (element->PreferredWidth() >= 0.0f)
        {
            size.x = element->PreferredWidth();
        }
        if (element->PreferredHeight() >= 0.0f)
        {
            size.y = element->PreferredHeight();
        }
    }
    return size;
}

float UILayoutGroup::FlexibleWeight(RectTransform& rect, int axis)
{
    UILayoutElement* element = rect.Parts().Element;
    if (!element || !element->Enabled())
    {
        return 0.0f;
    }
    return axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight();
}

void UILayoutGroup::LayoutChildren(RectTransform& self, std::vector<RectTransform*>& out)
{
    out.clear();
    for (Transform* child : self.GetTransform().Children())
    {
        SceneObject& object = child->Owner();
        if (!object.ActiveInHierarchy())
        {
            continue;
        }
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect)
        {
            continue;
        }
        if (UILayoutElement* element = rect->Parts().Element;
            element && element->Enabled() && element->IgnoreLayout())
        {
            continue;
        }
        out.push_back(rect);
    }
}

void UILayoutGroup::SetChildRect(RectTransform& child, float x, float y, const glm::vec2& size)
{
    // Anchored at the parent's top-left corner, so x runs right and y runs down from it.
    child.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    const glm::vec2& pivot = child.Pivot();
    child.SetSizeDelta(size);
    // Adds the pivot's offset and flips y. A 100 x 20 child with a centred pivot at x 10, y 5 gets
    // (60, -15).
    child.SetAnchoredPosition(glm::vec2(x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y)));
}

glm::vec2 UILayoutGroup::AlignmentFraction() const
{
    return AnchorFraction(m_ChildAlignment);
}

} // namespace Engine
