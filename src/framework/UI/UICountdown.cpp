/*
 * Turns the framework's remaining countdown time into text, sounds and a scale pop. Each frame
 * OnUpdate picks the text and hands it to Show, which acts only when the text differs from the one
 * shown, so repeated calls neither repeat the sound nor restart the pop. m_WasCounting holds the
 * previous frame's state, which lets the go appear on the frame where counting gives way to an
 * active match.
 */
#include "framework/UI/UICountdown.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIText.h"
#include "framework/Core/FrameworkManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Framework::UI
{
namespace
{
constexpr const char* Numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
constexpr const char* Go = "GO!";
constexpr const char* BeepSound = "CountdownBeep";
constexpr const char* GoSound = "CountdownGo";
constexpr float PopSeconds = 0.25f;
constexpr float PopScale = 1.6f;
} // namespace

UICountdown::UICountdown(Engine::SceneObject* face, Engine::UIText* label) : m_Face(face), m_Label(label)
{
}

void UICountdown::OnUpdate()
{
    const FrameworkManager* framework = FrameworkManager::Instance();
    const bool counting = framework && framework->IsCountingDown();
    const float delta = Engine::Time::UnscaledDeltaTime();
    if (counting)
    {
        // Rounding up keeps a number up for its whole second: 2.3 left gives 3, 2.0 gives 2. The
        // clamp keeps the index inside Numbers.
        const int second = std::clamp(static_cast<int>(std::ceil(framework->CountdownLeft())), 1, 10);
        Show(Numbers[second - 1]);
    }
    else if (m_WasCounting && framework && framework->CurrentMatch() && framework->CurrentMatch()->IsActive())
    {
        m_GoLeft = GoSeconds;
        Show(Go);
    }
    else if (m_GoLeft > 0.0f)
    {
        m_GoLeft -= delta;
        if (m_GoLeft <= 0.0f)
        {
            Show("");
        }
    }
    else
    {
        Show("");
    }
    m_WasCounting = counting;
    m_Age += delta;
    if (Engine::SceneObject* face = m_Face.Get())
    {
        // Each new number lands from big to its size, easing out.
        const float t = std::min(1.0f, m_Age / PopSeconds);
        // Runs from 1.6 at t = 0 through 1.15 at t = 0.5 to 1 at t = 1, then stays there.
        const float scale = 1.0f + (PopScale - 1.0f) * (1.0f - t) * (1.0f - t);
        face->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

void UICountdown::Show(const char* text)
{
    if (std::strcmp(text, m_Shown) == 0)
    {
        return;
    }
    // Only the pointer is kept, so text must outlive the component; OnUpdate passes string
    // literals.
    m_Shown = text;
    m_Age = 0.0f;
    // A beep for each number, a higher one for the go.
    if (*text)
    {
        Engine::AudioSystem& audio = Engine::AudioSystem::Get();
        // Go is recognised by address, which works because OnUpdate passes that very constant.
        audio.PlayInterface(audio.Clips().Get(text == Go ? GoSound : BeepSound));
    }
    if (Engine::UIText* label = m_Label.Get())
    {
        label->SetText(text);
    }
}

} // namespace Framework::UI
