#pragma once
// The big "3", "2", "1", "GO!" over the match's start: each number pops in as its second begins,
// and "GO!" stays a moment once the match is under way.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class UIText;
}

namespace Framework::UI
{

class UICountdown : public Engine::Component
{
public:
    static constexpr float GoSeconds = 0.8f;

    UICountdown() = default;
    // face: what pops (scaled) as each number comes; label: where the number is written.
    UICountdown(Engine::SceneObject* face, Engine::UIText* label);

    // What it shows now: "3", "2", "1", "GO!" or nothing.
    const char* Shown() const { return m_Shown; }

protected:
    void OnUpdate() override;

private:
    void Show(const char* text);

    Engine::Ref<Engine::SceneObject> m_Face;
    Engine::Ref<Engine::UIText> m_Label;
    const char* m_Shown = "";
    bool m_WasCounting = false;
    float m_GoLeft = 0.0f;
    // Seconds since the shown text changed, for its pop.
    float m_Age = 0.0f;
};

} // namespace Framework::UI
