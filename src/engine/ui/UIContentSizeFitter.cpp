/*
 * Takes the preferred size from an enabled layout group, else from an enabled text, else from the
 * general measure in UILayoutGroup, and stores it as the widget's size delta.
 */
#include "engine/ui/UIContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UIText.h"

namespace Engine
{

void UIContentSizeFitter::FitSize(RectTransform& self)
{
    if (m_Horizontal == FitMode::Unconstrained && m_Vertical == FitMode::Unconstrained)
    {
        return;
    }
    glm::vec2 preferred;
    UIText* text = self.GetComponent<UIText>();
    if (UILayoutGroup* group = self.GetComponent<UILayoutGroup>(); group && group->Enabled())
    {
        preferred = group->PreferredSize(self);
    }
    else if (text && text->Enabled())
    {
        // Fitting the width lays the text on one line; fitting only the height wraps it.
        bool wraps = text->Wrap() && m_Horizontal == FitMode::Unconstrained;
        // The wrapping width is the one from the last layout.
        preferred = text->PreferredSize(wraps ? self.Rect().z : 0.0f);
    }
    else
    {
        preferred = UILayoutGroup::PreferredSizeOf(self);
    }
    // Stays zero without a parent rectangle, so the preferred size is then stored unchanged.
    glm::vec2 parentSize(0.0f);
    if (Transform* parent = self.GetTransform().Parent())
    {
        if (RectTransform* parentRect = parent->Owner().GetComponent<RectTransform>())
        {
            parentSize = parentRect->Size();
        }
    }
    glm::vec2 span = (self.AnchorMax() - self.AnchorMin()) * parentSize;
    glm::vec2 size = self.SizeDelta();
    if (m_Horizontal == FitMode::PreferredSize)
    {
        // Layout adds the anchors' span back: stretched across a parent 300 wide and preferring
        // 120, the widget gets -180, and 300 - 180 is 120.
        size.x = preferred.x - span.x;
    }
    if (m_Vertical == FitMode::PreferredSize)
    {
        size.y = preferred.y - span.y;
    }
    self.SetSizeDelta(size);
}

} // namespace Engine
