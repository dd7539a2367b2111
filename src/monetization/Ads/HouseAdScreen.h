#pragma once
// The full-screen card a house advertisement is shown on: our picture with its title and line, the
// "Advertisement" label, and a close button that counts down and becomes usable once the card may
// be closed. It follows the house-ad stand-in: shown while a card is up, hidden otherwise.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "monetization/Ads/HouseAdConfig.h"

namespace Engine
{
class SceneObject;
class UIButton;
class UIImage;
class UIText;
} // namespace Engine

namespace Monetization
{

class HouseAdScreen final : public Engine::Component
{
public:
    // Over every other canvas of the game.
    static constexpr int SortOrder = 1000;
    static constexpr const char* Label = "Advertisement";

    // The close button, for tests that press it.
    Engine::UIButton* CloseButton() const { return m_Close.Get(); }
    bool IsShowing() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Build();
    void Show(const HouseAdConfig::Card& card);
    void Hide();
    void OnCloseClicked();
    void OnCardClicked();

    Engine::Ref<Engine::SceneObject> m_Window;
    Engine::Ref<Engine::UIImage> m_Art;
    Engine::Ref<Engine::UIText> m_Title;
    Engine::Ref<Engine::UIText> m_Text;
    Engine::Ref<Engine::UIButton> m_Close;
    Engine::Ref<Engine::UIText> m_Countdown;
    Engine::Ref<Engine::SceneObject> m_CloseIcon;
    // The stand-in's number of the showing on screen, 0 for none.
    int m_Showing = 0;
    int m_CountdownShown = -1;
    bool m_PointerWasCaptured = false;
};

} // namespace Monetization
