#pragma once
// A coin counter: a label that always shows the saved balance, with a short bump (raised and
// lit up for a moment) as each reward coin lands in it.

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine
{
class RectTransform;
class UIButton;
class UIImage;
class UIText;
} // namespace Engine

namespace Framework::UI
{

class UICoins : public Engine::Component
{
public:
    UICoins() = default;
    UICoins(Engine::UIText* valueText, Engine::UIImage* background, Engine::UIButton* addCoinsButton);

    // Shows Coins::Value() as a plain decimal number.
    void Refresh();
    void OnValueChanged(int32_t changeValue);
    // The add-coins button does nothing yet.
    void OnClickAddCoins() {}
    // The bump, hosted by the framework manager so that it runs even while the counter is hidden.
    void Animate();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    static Engine::Routine Bump(Engine::Ref<UICoins> counter);

    Engine::Ref<Engine::UIText> m_ValueText;
    Engine::Ref<Engine::UIImage> m_BackgroundImage;
    Engine::Ref<Engine::UIButton> m_AddCoinsButton;
    glm::vec4 m_StartBackgroundColor{1.0f};
    glm::vec3 m_StartPosition{0.0f};
    Engine::Ref<Engine::RectTransform> m_RectTransform;
};

} // namespace Framework::UI
