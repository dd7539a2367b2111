#pragma once
// The whole game with its interface, headless, and a scripted pointer to press its buttons.

#include "support/GameFixture.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/UI/UIManager.h"

namespace Tests
{

class UIScreensFixture : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        m_Script = &Runtime().AddSystem<Engine::Input>().AddScripted();
    }

    // Starts the main scene and runs a frame, so the menu is laid out.
    void StartGame()
    {
        StartMainScene();
        Frame();
    }

    Engine::Canvas& Canvas() { return *Framework::UIManager::Instance()->GetComponent<Engine::Canvas>(); }

    // The first component of type T anywhere, shown or not.
    template <class T> T* Find() { return Runtime().FindObjectOfType<T>(true); }

    // The button named name under the object of component, shown or not.
    static Engine::UIButton* ButtonNamed(const Engine::Component& under, std::string_view name)
    {
        Engine::Transform* found = under.GetTransform().FindDeep(name);
        return found ? found->Owner().GetComponent<Engine::UIButton>() : nullptr;
    }

    static glm::vec2 Centre(const Engine::RectTransform& rect)
    {
        const glm::vec4 box = rect.WorldRect();
        return {box.x + box.z * 0.5f, box.y + box.w * 0.5f};
    }

    // Presses and lets go in the middle of button, a frame each, as a finger would.
    void Click(const Engine::UIButton& button)
    {
        const glm::vec2 point = Centre(*button.GetComponent<Engine::RectTransform>());
        m_Script->SetPointer(true, point);
        Frame();
        m_Script->SetPointer(false, point);
        Frame();
    }

    bool MatchUnderWay() const
    {
        const Framework::GameMatch* match = Framework::FrameworkManager::Instance()->CurrentMatch();
        return match && match->IsActive();
    }

    bool GameGone()
    {
        return !Framework::FrameworkManager::Instance()->CurrentMatch() && Runtime().Scenes().Scenes().size() <= 2;
    }

    Engine::ScriptedInput* m_Script = nullptr;
};

} // namespace Tests
