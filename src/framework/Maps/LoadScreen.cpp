#include "framework/Maps/LoadScreen.h"

#include "engine/scene/SceneObject.h"

namespace Framework::Maps
{

void LoadScreen::ShowOrHide(bool isShow)
{
    Owner().SetActive(isShow);
    m_Progress = 0.0f;
}

} // namespace Framework::Maps
