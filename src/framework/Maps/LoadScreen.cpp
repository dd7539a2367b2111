/*
 * Switches the load screen's object on or off, resets its bar and writes the map's name on it. The
 * current map comes from MapManager, which also feeds the progress while a scene loads.
 */
#include "framework/Maps/LoadScreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "framework/Maps/MapData.h"
#include "framework/Maps/MapManager.h"

#include <algorithm>

namespace Framework::Maps
{
LoadScreen::LoadScreen(Engine::RectTransform* barFill, Engine::UIText* mapName) : m_BarFill(barFill), m_MapName(mapName)
{
}


void LoadScreen::ShowOrHide(bool isShow)
{
    Owner().SetActive(isShow);
    SetProgress(0.0f);
    const MapManager* maps = MapManager::Instance();
    const MapData* map = maps ? maps->CurrentMapData() : nullptr;
    if (Engine::UIText* name = m_MapName.Get(); name && map && isShow)
    {
        // A map without a title is shown by its asset name.
        name->SetText(map->Title().empty() ? map->Name() : map->Title());
    }
}

void LoadScreen::SetProgress(float progress)
{
    // The raw value is kept for Progress(); only the bar is clamped. A progress of 1.2 is stored
    // as 1.2 but puts the right anchor at 1.0, with the anchor's height unchanged.
    m_Progress = progress;
    if (Engine::RectTransform* fill = m_BarFill.Get())
    {
        fill->SetAnchorMax({std::clamp(progress, 0.0f, 1.0f), fill->AnchorMax().y});
    }
}

} // namespace Framework::Maps
