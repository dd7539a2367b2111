/*
 * Presents a decided game and leads the player out of it. The finish event stores its result, and
 * Show then reads that result to choose the title and the coin amount and to start a fresh coin
 * animation. Closing reads the same stored result again to choose how the framework ends the
 * match. Event and button connections are made on create and taken back on destroy through one
 * shared method, so both directions cover the same set.
 */
#include "framework/UI/Windows/UIFinishWindow.h"

#include "controller/Events/Events.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/UI/UICoinAnimation.h"
#include "framework/UI/UICoins.h"
#include "kitbase/Events/EventHandler.h"
#include "monetization/MonetizationManager.h"

namespace Framework::UI::Windows
{

UIFinishWindow::UIFinishWindow(const Parts& parts)
    : m_TitleText(parts.TitleText), m_Coins(parts.Coins), m_CoinAnimationTemplate(parts.CoinAnimationTemplate),
      m_CoinAnimationPlacement(parts.CoinAnimationPlacement), m_CloseButton(parts.CloseButton),
      m_RestartButton(parts.RestartButton), m_NextButton(parts.NextButton)
{
}

void UIFinishWindow::OnCreate()
{
    UIBaseWindow::OnCreate();
    Listen(true);
    // It opens only when a match is decided.
    Hide(false);
}

void UIFinishWindow::OnDestroy()
{
    Listen(false);
}

void UIFinishWindow::Listen(bool on)
{
    using Kitbase::Action;
    using Kitbase::EventHandler;
    // The actions are bound afresh on each call, not kept, so unsubscribing depends on naming the
    // same object, method and name as subscribing did. Change a binding here and both directions
    // follow.
    auto started = Action<>::Bind(this, &UIFinishWindow::OnMatchStarted, "OnMatchStarted");
    auto ended = Action<GameMatchResult>::Bind(this, &UIFinishWindow::OnMatchEnded, "OnMatchEnded");
    auto finished = Action<GameFinish>::Bind(this, &UIFinishWindow::OnGameFinished, "OnGameFinished");
    if (on)
    {
        EventHandler::Subscribe(Events::OnMatchStarted, started);
        EventHandler::Subscribe(Events::OnMatchEnded, ended);
        EventHandler::Subscribe(Events::OnGameFinished, finished);
    }
    else
    {
        EventHandler::Unsubscribe(Events::OnMatchStarted, started);
        EventHandler::Unsubscribe(Events::OnMatchEnded, ended);
        EventHandler::Unsubscribe(Events::OnGameFinished, finished);
    }
    using Handler = void (UIFinishWindow::*)();
    // The close button goes to OnButtonClickClose, not to OnClickClose, so that a click also asks
    // for an advertisement. Absent buttons are skipped, as a window may come without restart or
    // next.
    for (auto [button, handler] : {std::pair<Engine::UIButton*, Handler>{m_CloseButton.Get(), &UIFinishWindow::OnButtonClickClose},
                                   std::pair<Engine::UIButton*, Handler>{m_NextButton.Get(), &UIFinishWindow::OnClickNext},
                                   std::pair<Engine::UIButton*, Handler>{m_RestartButton.Get(), &UIFinishWindow::OnClickRestart}})
    {
        if (!button)
        {
            continue;
        }
        if (on)
        {
            button->OnClick().AddListener(this, handler);
        }
        else
        {
            button->OnClick().RemoveListener(this, handler);
        }
    }
}

void UIFinishWindow::OnGameFinished(GameFinish finishType)
{
    // Must be stored before Show, which takes the title and the amount from it; the other order
    // would present the previous result.
    m_FinishType = finishType;
    Show(false);
}

void UIFinishWindow::Show(bool silent)
{
    UIBaseWindow::Show(silent);
    RequestInterstitial();
    Engine::SceneObject* placement = m_CoinAnimationPlacement.Get();
    // The reward of an earlier showing goes; what it still had in flight is credited as it goes.
    if (placement)
    {
        for (Engine::Transform* child : placement->GetTransform().Children())
        {
            Engine::Runtime::Current().Destroy(child->Owner());
        }
    }
    // Whatever is not a win is treated as a loss: with the default amounts a win pays 200 and any
    // other result 100.
    const bool won = m_FinishType == GameFinish::Win;
    const int32_t amount = won ? m_WinCoinAmount : m_LoseCoinAmount;
    if (Engine::UIText* title = m_TitleText.Get())
    {
        title->SetText(won ? "Win" : "Lose");
    }
    // The title is already set by now, so without a template or a placement the window still tells
    // the outcome but starts no coin animation.
    if (!m_CoinAnimationTemplate || !placement)
    {
        return;
    }
    // Created under the placement, which is where the next Show looks for old rewards to destroy.
    Engine::SceneObject& reward = m_CoinAnimationTemplate->Instantiate(placement->GetTransform());
    if (UICoinAnimation* animation = reward.GetComponent<UICoinAnimation>())
    {
        animation->Animate(m_Coins.Get(), amount);
    }
}

void UIFinishWindow::OnButtonClickClose()
{
    RequestInterstitial();
    OnClickClose();
}

// Virtual and apart from the button's handler, so a subclass can replace how the window closes
// while the click keeps its advertisement request.
void UIFinishWindow::OnClickClose()
{
    Hide(false);
    FrameworkManager* framework = FrameworkManager::Instance();
    if (!framework)
    {
        return;
    }
    if (m_FinishType == GameFinish::Win)
    {
        framework->OnPlayerWin();
    }
    else
    {
        // Running routines are stopped before the match is ended as a loss, the same order
        // UIPauseWindow::Leave uses.
        framework->StopAllRoutines();
        framework->EndGame(false);
    }
}

void UIFinishWindow::OnClickRestart()
{
    if (FrameworkManager* framework = FrameworkManager::Instance())
    {
        framework->Restart();
    }
    Hide(false);
}

void UIFinishWindow::OnClickNext()
{
    FrameworkManager* framework = FrameworkManager::Instance();
    if (framework)
    {
        framework->OnPlayerWin();
    }
    // Hidden between reporting the win and starting the next game, so the window is already told
    // to go when StartGame runs.
    Hide(false);
    if (framework)
    {
        framework->StartGame();
    }
}

void UIFinishWindow::RequestInterstitial()
{
    // The orchestrator comes some frames after start-up; before that there is nothing to ask.
    if (Monetization::MonetizationManager* ads = Monetization::MonetizationManager::Instance())
    {
        ads->ShowInterstitial();
    }
}

} // namespace Framework::UI::Windows
