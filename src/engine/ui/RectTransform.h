#pragma once
// Where a widget sits inside its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of itself), an offset of the pivot from the anchors and a size added to the anchors'
// span. Layout writes the pivot's place into the object's transform, so the transform's world
// position is in screen pixels and moving it (a tween) moves the widget.

#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine
{

class RectTransform : public Component
{
public:
    const glm::vec2& AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const glm::vec2& anchor) { m_AnchorMin = anchor; }
    const glm::vec2& AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const glm::vec2& anchor) { m_AnchorMax = anchor; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max)
    {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    const glm::vec2& Pivot() const { return m_Pivot; }
    void SetPivot(const glm::vec2& pivot) { m_Pivot = pivot; }
    const glm::vec2& AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& position);
    const glm::vec2& SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const glm::vec2& size) { m_SizeDelta = size; }

    // Anchors and pivot at one point of the parent (0..1 each way), the pivot there too, at offset
    // from it with this size: the usual way to place a fixed-size widget.
    void Place(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& size);
    // Fills the parent less the margins (left, bottom, right, top).
    void Stretch(const glm::vec4& margins = glm::vec4(0.0f));

    // The rectangle relative to the pivot, in the canvas's reference units: x, y of the bottom-left
    // corner, width, height (as of the last layout).
    const glm::vec4& Rect() const { return m_Rect; }
    glm::vec2 Size() const { return glm::vec2(m_Rect.z, m_Rect.w); }
    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(glm::vec2 (&corners)[4]) const;
    // The screen-pixel box around the corners: x, y, width, height.
    glm::vec4 WorldRect() const;
    bool ContainsScreenPoint(const glm::vec2& point) const;
    // Maps a screen pixel into this rectangle's local space (relative to the pivot).
    glm::vec2 ScreenToLocal(const glm::vec2& point) const;
    // Local rectangle space to screen pixels, as of the last layout.
    const glm::mat4& LocalToScreen() const { return m_LocalToScreen; }

    // Layout: computes the rectangle inside parentRect (the parent's Rect()) and places the
    // transform. Called by the canvas, parents before children.
    void ApplyLayout(const glm::vec4& parentRect);
    void UpdateScreenMatrix(const glm::mat4& parentToScreen);

private:
    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_AnchoredPosition{0.0f};
    glm::vec2 m_SizeDelta{100.0f};

    glm::vec4 m_Rect{0.0f};
    glm::mat4 m_LocalToScreen{1.0f};
    // What layout last wrote into the transform: a different value was set from outside (a move
    // tween) and is taken over as a change of the anchored position.
    glm::vec3 m_WrittenPosition{0.0f};
    bool m_Written = false;
};

} // namespace Engine
