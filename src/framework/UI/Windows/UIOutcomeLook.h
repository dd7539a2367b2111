#pragma once
// The finish window's picture of the outcome: the trophy for a win, the skull for a loss, switched
// as the game is decided.

#include "controller/Events/GameFinish.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Framework::UI::Windows
{

class UIOutcomeLook : public Engine::Component
{
public:
    UIOutcomeLook() = default;
    UIOutcomeLook(Engine::SceneObject* win, Engine::SceneObject* lose) : m_Win(win), m_Lose(lose) {}

    void OnGameFinished(GameFinish finishType);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::SceneObject> m_Win;
    Engine::Ref<Engine::SceneObject> m_Lose;
};

} // namespace Framework::UI::Windows
