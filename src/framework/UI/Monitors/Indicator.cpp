/*
 * Draws one marker from values its caller works out: Show switches between ring and arrow, turns
 * the arrow, has PlaceLabel move the distance label, updates the text and puts the whole widget at
 * the screen point. The target and its offset are only kept here for the caller to read back.
 */
#include "framework/UI/Monitors/Indicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

namespace Framework::UI::Monitors
{

Indicator::Indicator(Engine::UIText* text, Engine::SceneObject* arrow, Engine::SceneObject* image)
    : m_Text(text), m_Arrow(arrow), m_Image(image)
{
}

// Only records the pair; nothing on screen changes until Show is called.
void Indicator::SetTarget(Engine::SceneObject* target, const glm::vec3& offset)
{
    m_Target = target;
    m_Offset = offset;
}

void Indicator::PlaceLabel(float angle, bool onScreen)
{
    // The label's own widget is the indicator's child that holds the text.
    Engine::Transform* node = m_Text.Get() ? &m_Text.Get()->GetTransform() : nullptr;
    // Climbs from the text to its ancestor directly under the indicator, so that a text nested in
    // a label box moves together with the box.
    while (node && node->Parent() && node->Parent() != &GetTransform())
    {
        node = node->Parent();
    }
    Engine::RectTransform* label = node ? node->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    if (!label || node == &GetTransform())
    {
        return;
    }
    // Under the ring in view; at the edge, on the inner side of the arrow so it stays on screen.
    const glm::vec2 place = onScreen ? glm::vec2(0.0f, -LabelDistance)
                                     : -glm::vec2(std::cos(angle), std::sin(angle)) * LabelDistance;
    // Centred anchors and pivot make place an offset from the indicator's middle. At the edge,
    // angle 0 gives (-46, 0) and a quarter turn gives (0, -46), opposite to the angle's direction;
    // in view it is (0, -46) whatever the angle.
    label->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    label->SetPivot({0.5f, 0.5f});
    label->SetAnchoredPosition(place);
}

void Indicator::Show(const glm::vec2& screenPoint, float angle, bool onScreen, int metres)
{
    m_ScreenPosition = screenPoint;
    m_Angle = angle;
    if (Engine::SceneObject* arrow = m_Arrow.Get())
    {
        // The arrow is active exactly when the target is out of view, so equal flags mean it has
        // to be switched.
        if (arrow->ActiveSelf() == onScreen)
        {
            arrow->SetActive(!onScreen);
        }
        arrow->GetTransform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    if (Engine::SceneObject* image = m_Image.Get(); image && image->ActiveSelf() != onScreen)
    {
        image->SetActive(onScreen);
    }
    m_OnScreen = onScreen;
    PlaceLabel(angle, onScreen);
    // m_Metres starts at -1, so a first distance of 0 or more is written; later the label is
    // formatted again only when the number changes.
    if (metres != m_Metres)
    {
        m_Metres = metres;
        if (Engine::UIText* text = m_Text.Get())
        {
            // Room enough for every int: the longest, -2147483648 m, takes 13 characters and the
            // terminator.
            char label[24];
            std::snprintf(label, sizeof label, "%d m", metres);
            text->SetText(label);
        }
    }
    // The indicator sits in its parent's space, anchored at the parent's middle.
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    Engine::Transform* parent = GetTransform().Parent();
    Engine::RectTransform* container = parent ? parent->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    if (rect && container)
    {
        rect->SetAnchoredPosition(container->ScreenToLocal(screenPoint));
    }
}

} // namespace Framework::UI::Monitors
