#include "engine/ui/UIGraphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine
{

void UIGraphic::OnCreate()
{
    RectTransform::On(Owner());
    UISystem::Get();
}

RectTransform* UIGraphic::Rect() const
{
    return GetComponent<RectTransform>();
}

} // namespace Engine
