#pragma once
// Base of the layout groups: padding, spacing and where the children sit as a block (child
// alignment), and the rule for a widget's preferred size that groups and size fitters share.
// Layout runs every frame before drawing, so a change shows at once.

#include "engine/render/TextAnchor.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Engine
{

class RectTransform;

struct UIPadding
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

class UILayoutGroup : public Component
{
public:
    const UIPadding& Padding() const { return m_Padding; }
    void SetPadding(const UIPadding& padding) { m_Padding = padding; }
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_ChildAlignment = alignment; }

    // Places the children inside the owner's rectangle (as of its layout this frame).
    virtual void Arrange(RectTransform& self) = 0;
    // The size the children need with padding and spacing.
    virtual glm::vec2 PreferredSize(RectTransform& self) = 0;

    // A widget's preferred size: a layout element's values, else its layout group's, else its
    // graphic's (text, picture), else its own size.
    static glm::vec2 PreferredSizeOf(RectTransform& rect);
    static float FlexibleWeight(RectTransform& rect, int axis);
    // The active children that take part in layout, in order.
    static void LayoutChildren(RectTransform& self, std::vector<RectTransform*>& out);
    // Puts child at (x, y) from the parent's top-left (y down) with this size.
    static void SetChildRect(RectTransform& self, RectTransform& child, float x, float y, const glm::vec2& size);

protected:
    // Alignment as fractions: 0 left / top, 0.5 middle, 1 right / bottom.
    glm::vec2 AlignmentFraction() const;

    std::vector<RectTransform*> m_Children;

private:
    UIPadding m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
};

} // namespace Engine
