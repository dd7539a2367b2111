/*
 * Gives a drawing widget the RectTransform it is placed by, adding one at creation only when the
 * object has none.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine
{

void UIGraphic::OnCreate()
{
    if (!GetComponent<RectTransform>())
    {
        Owner().AddComponent<RectTransform>();
    }
    UISystem::Get();
}

RectTransform* UIGraphic::Rect() const
{
    return GetComponent<RectTransform>();
}

} // namespace Engine
