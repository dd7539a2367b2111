/*
 * Polls each frame for the menu stage and a gift popup, speeds up game time until any gift is
 * ready, then restores normal speed, opens the popup and stops acting.
 */
#include "app/GiftsScreen.h"

#include "app/WindowedMatchFlow.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/UI/Gifts/UIGiftListPopup.h"

namespace App
{

void GiftsScreen::OnUpdate()
{
    if (m_Shown)
    {
        return;
    }
    const WindowedMatchFlow* flow = GetComponent<WindowedMatchFlow>();
    auto* popup = Engine::Runtime::Current().FindObjectOfType<Framework::UI::Gifts::UIGiftListPopup>(true);
    if (!flow || flow->CurrentStage() != WindowedMatchFlow::Stage::Menu || !popup)
    {
        return;
    }
    bool ready = false;
    for (const auto& gift : popup->Gifts())
    {
        ready = ready || gift->IsReady();
    }
    if (!ready)
    {
        Engine::Time::SetTimeScale(FastForward);
        return;
    }
    // Time scale is global, so it must be reset before m_Shown ends the polling.
    Engine::Time::SetTimeScale(1.0f);
    popup->Show();
    m_Shown = true;
}

} // namespace App
