#pragma once
// The match screen's heads-up pieces: the lava countdown at the top, the seven power-up buttons with
// their prices, keys and draining rings at the top right, the coin balance beside them, the interact
// button beside the touch controls and the layer of off-screen indicators.

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Framework::UI
{

class UIHudLayout
{
public:
    // The resource path of the one-indicator template the off-screen indicators copy.
    static constexpr const char* IndicatorTemplate = "UI/Indicator";

    // Builds it all under gameUI (the in-match screen) and returns the HUD's root.
    static Engine::SceneObject& Build(Engine::Transform& gameUI);
};

} // namespace Framework::UI
