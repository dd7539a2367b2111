#pragma once
// Base of the widgets that draw something (images, text): a colour, whether pointers stop on it,
// and the drawing hook the canvas calls in tree order, children over their parents.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine
{

class RectTransform;
class UIPainter;

class UIGraphic : public Component
{
public:
    const glm::vec4& Colour() const { return m_Colour; }
    void SetColour(const glm::vec4& colour) { m_Colour = colour; }
    // Alpha of the colour, for fades.
    float Alpha() const { return m_Colour.a; }
    void SetAlpha(float alpha) { m_Colour.a = alpha; }
    // Pointers over it stop here (and reach the widgets it belongs to) rather than what lies below.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // A tint laid over the colour by a button's look (white: none).
    void SetTint(const glm::vec4& tint) { m_Tint = tint; }
    glm::vec4 DrawColour() const { return m_Colour * m_Tint; }

    // The size it would like (its picture's or its text's), in reference units; (0, 0) for none.
    virtual glm::vec2 PreferredSize(float maxWidth) { return glm::vec2(0.0f); }
    // Draws into rect (the widget's Rect()); the painter's matrix is set already.
    virtual void Draw(UIPainter& painter, const glm::vec4& rect) = 0;

    RectTransform* Rect() const;

protected:
    void OnCreate() override;

private:
    glm::vec4 m_Colour{1.0f};
    glm::vec4 m_Tint{1.0f};
    bool m_RaycastTarget = true;
};

} // namespace Engine
