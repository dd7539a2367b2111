/*
 * Runs the base timer down from the current map's time once the match starts. OnMatchStarted
 * activates the widget and begins at once or, if a parent is still inactive, leaves m_StartPending
 * for OnEnable to act on. Each step tints the label again, and the end hides the widget.
 */
#include "framework/UI/UILavaTimer.h"

#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"
#include "framework/Maps/MapData.h"
#include "framework/Maps/MapManager.h"
#include "framework/UI/Layout/UIArt.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::UI
{
namespace
{
Kitbase::Action<> StartedAction(UILavaTimer* timer)
{
    return Kitbase::Action<>::Bind(timer, &UILavaTimer::OnMatchStarted, "OnMatchStarted");
}
} // namespace

void UILavaTimer::OnCreate()
{
    UITimer::OnCreate();
    Owner().SetActive(false);
    // Tied to creation and destruction, not to enabling, so the hidden timer still hears the
    // start.
    Kitbase::EventHandler::Subscribe(Events::OnMatchStarted, StartedAction(this));
}

void UILavaTimer::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted, StartedAction(this));
}

void UILavaTimer::OnMatchStarted()
{
    Owner().SetActive(true);
    // The match screen shows on the same event, perhaps after this; a routine needs it shown.
    if (Owner().ActiveInHierarchy())
    {
        Begin();
    }
    else
    {
        m_StartPending = true;
    }
}

void UILavaTimer::OnEnable()
{
    if (m_StartPending)
    {
        Begin();
    }
}

void UILavaTimer::Begin()
{
    m_StartPending = false;
    const MapManager* maps = MapManager::Instance();
    const Maps::MapData* map = maps ? maps->CurrentMapData() : nullptr;
    StartTimer(map ? map->TimerSeconds() : 0);
    // StartTimer does not call OnChangeValue, so without this the label would keep its old colour
    // until the first step.
    Tint();
}

void UILavaTimer::Tint()
{
    if (Engine::UIText* text = TimerText())
    {
        // The limit is included: 11 is white, 10 is red.
        text->SetColour(Value() <= WarningSeconds ? UIArt::LavaRed : UIArt::White);
    }
}

void UILavaTimer::OnTimerEnded()
{
    UITimer::OnTimerEnded();
    Owner().SetActive(false);
}

} // namespace Framework::UI
