#pragma once
// One marker of the off-screen indicators: a ring over a target that is in view, or an arrow at
// the screen's edge pointing towards one that is not, with the distance to it in metres.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class SceneObject;
class Transform;
class UIText;
} // namespace Engine

namespace Framework::UI::Monitors
{

class Indicator : public Engine::Component
{
public:
    // From the indicator's middle to its distance label's.
    static constexpr float LabelDistance = 46.0f;

    Indicator() = default;
    // text: the distance label; arrow: shown at the edge; image: the ring over a target in view.
    Indicator(Engine::UIText* text, Engine::SceneObject* arrow, Engine::SceneObject* image);

    // The target's scene object, or nullptr once it is gone.
    Engine::SceneObject* Target() const { return m_Target.Get(); }
    const glm::vec3& Offset() const { return m_Offset; }
    void SetTarget(Engine::SceneObject* target, const glm::vec3& offset);

    Engine::UIText* Text() const { return m_Text.Get(); }
    Engine::SceneObject* Arrow() const { return m_Arrow.Get(); }
    Engine::SceneObject* Image() const { return m_Image.Get(); }

    // Where it was put last, in screen pixels (y up), the arrow's angle in radians, the metres shown.
    const glm::vec2& ScreenPosition() const { return m_ScreenPosition; }
    float Angle() const { return m_Angle; }
    int Metres() const { return m_Metres; }
    bool OnScreen() const { return m_OnScreen; }

    // Writes what the indicator shows and where; its widget sits in its parent widget's space.
    void Show(const glm::vec2& screenPoint, float angle, bool onScreen, int metres);

private:
    void PlaceLabel(float angle, bool onScreen);

    Engine::Ref<Engine::SceneObject> m_Target;
    glm::vec3 m_Offset{0.0f};
    Engine::Ref<Engine::UIText> m_Text;
    Engine::Ref<Engine::SceneObject> m_Arrow;
    Engine::Ref<Engine::SceneObject> m_Image;
    glm::vec2 m_ScreenPosition{0.0f};
    float m_Angle = 0.0f;
    int m_Metres = -1;
    bool m_OnScreen = false;
};

} // namespace Framework::UI::Monitors
