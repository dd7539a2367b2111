#include "framework/Settings/DangerPalette.h"

#include "framework/Settings/GameSettingsManager.h"

namespace Framework::Settings
{

DangerPalette::Lava DangerPalette::LavaColours(bool colourBlindSafe)
{
    if (colourBlindSafe)
    {
        return {{0.72f, 0.22f, 1.0f}, {0.09f, 0.03f, 0.2f}, {0.3f, 0.06f, 0.5f}, {0.75f, 0.3f, 1.0f}};
    }
    return {{1.0f, 0.45f, 0.05f}, {0.2f, 0.05f, 0.03f}, {0.55f, 0.12f, 0.02f}, {1.0f, 0.45f, 0.08f}};
}

glm::vec4 DangerPalette::Danger(bool colourBlindSafe)
{
    // Lava red (#E8362B), or a magenta (#D42DBF) that stays apart from green for every red-green eye.
    return colourBlindSafe ? glm::vec4(0.831f, 0.176f, 0.749f, 1.0f) : glm::vec4(0.910f, 0.212f, 0.169f, 1.0f);
}

bool DangerPalette::ColourBlindSafeChosen()
{
    const GameSettingsManager* settings = GameSettingsManager::Instance();
    return settings && settings->ColourBlindSafe();
}

} // namespace Framework::Settings
