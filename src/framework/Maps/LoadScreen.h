#pragma once
// The screen shown while a map loads: the map's title and a bar that fills with the progress.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class RectTransform;
class UIText;
} // namespace Engine

namespace Framework::Maps
{

class LoadScreen : public Engine::Component
{
public:
    LoadScreen() = default;
    // barFill: the bar's filling, stretched over the share loaded; mapName: the label the map's
    // title goes in. Either may be absent.
    LoadScreen(Engine::RectTransform* barFill, Engine::UIText* mapName);

    // Shows or hides the screen and empties the bar; shown, it names the map being loaded.
    void ShowOrHide(bool isShow);
    void SetProgress(float progress);
    float Progress() const { return m_Progress; }

private:
    float m_Progress = 0.0f;
    Engine::Ref<Engine::RectTransform> m_BarFill;
    Engine::Ref<Engine::UIText> m_MapName;
};

} // namespace Framework::Maps
