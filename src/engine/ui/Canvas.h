#pragma once
// The root of a widget tree drawn over the 3D view: it scales its children from a reference
// resolution to the screen (matching width, height or a blend of both), so one layout reads the
// same at 16:9, 21:9 and on a tall phone. Higher sort orders draw over and take pointers first.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine
{

class RectTransform;

class Canvas : public Component
{
public:
    const glm::vec2& ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution) { m_ReferenceResolution = resolution; }
    // 0 matches the width, 1 the height; between them a blend in log space.
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_MatchWidthOrHeight = match; }
    int SortOrder() const { return m_SortOrder; }
    void SetSortOrder(int order) { m_SortOrder = order; }

    // A fixed screen size (tests, headless pictures); (0, 0) follows the window again.
    void SetScreenSize(const glm::ivec2& size) { m_FixedScreenSize = size; }
    // The window's drawable size, the fixed size, or 1280 x 720 with neither.
    glm::ivec2 ScreenSize() const;
    // Screen pixels per reference unit.
    float ScaleFactor() const;

    // Lays the tree out for the current screen size (the frame does this; tests may call it).
    void Layout();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 m_ReferenceResolution{1920.0f, 1080.0f};
    float m_MatchWidthOrHeight = 0.5f;
    int m_SortOrder = 0;
    glm::ivec2 m_FixedScreenSize{0};
};

} // namespace Engine
