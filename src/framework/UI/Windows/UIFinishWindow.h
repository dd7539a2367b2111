#pragma once
// The window that opens when a match is decided: says whether the player won or lost, pays the
// match's coins with the reward flight, asks for an interstitial advertisement, and offers close
// (the menu), restart (the same map) and next (the next map).

#include "controller/Events/GameFinish.h"
#include "controller/Events/GameMatchResult.h"
#include "engine/core/Ref.h"
#include "framework/UI/Windows/UIBaseWindow.h"

#include <cstdint>

namespace Engine
{
class SceneObject;
class Template;
class UIButton;
class UIText;
} // namespace Engine

namespace Framework::UI
{
class UICoins;
}

namespace Framework::UI::Windows
{

class UIFinishWindow : public UIBaseWindow
{
public:
    struct Parts
    {
        Engine::UIText* TitleText = nullptr;
        UICoins* Coins = nullptr;
        const Engine::Template* CoinAnimationTemplate = nullptr; // carries a UICoinAnimation
        Engine::SceneObject* CoinAnimationPlacement = nullptr;
        Engine::UIButton* CloseButton = nullptr;
        Engine::UIButton* RestartButton = nullptr; // may be absent
        Engine::UIButton* NextButton = nullptr;    // may be absent
    };

    UIFinishWindow() = default;
    explicit UIFinishWindow(const Parts& parts);

    int32_t LoseCoinAmount() const { return m_LoseCoinAmount; }
    int32_t WinCoinAmount() const { return m_WinCoinAmount; }
    void SetLoseCoinAmount(int32_t amount) { m_LoseCoinAmount = amount; }
    void SetWinCoinAmount(int32_t amount) { m_WinCoinAmount = amount; }
    GameFinish FinishType() const { return m_FinishType; }

    void OnGameFinished(GameFinish finishType);
    // Presents the outcome and pays the reward.
    void Show(bool silent = false) override;
    void OnButtonClickClose();
    void OnClickRestart();
    void OnClickNext();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnClickClose();
    virtual void OnMatchStarted() {}
    virtual void OnMatchEnded(GameMatchResult result) {}

private:
    void Listen(bool on);
    static void RequestInterstitial();

    int32_t m_LoseCoinAmount = 100;
    int32_t m_WinCoinAmount = 200;
    Engine::Ref<Engine::UIText> m_TitleText;
    Engine::Ref<UICoins> m_Coins;
    const Engine::Template* m_CoinAnimationTemplate = nullptr;
    Engine::Ref<Engine::SceneObject> m_CoinAnimationPlacement;
    Engine::Ref<Engine::UIButton> m_CloseButton;
    Engine::Ref<Engine::UIButton> m_RestartButton;
    Engine::Ref<Engine::UIButton> m_NextButton;
    GameFinish m_FinishType = GameFinish::Win;
};

} // namespace Framework::UI::Windows
