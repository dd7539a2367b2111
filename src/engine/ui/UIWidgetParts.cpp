/*
 * Fills the cached component pointers of a widget from its scene object.
 */
#include "engine/ui/UIWidgetParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIContentSizeFitter.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UIText.h"

namespace Engine
{

void UIWidgetParts::Refresh(const SceneObject& object)
{
    // Every field is assigned again, so no pointer from an earlier call survives. The pointers are
    // raw and do not follow later changes, so Refresh must run again after a component is added or
    // removed.
    Graphic = object.GetComponent<UIGraphic>();
    Text = object.GetComponent<UIText>();
    Group = object.GetComponent<UILayoutGroup>();
    Fitter = object.GetComponent<UIContentSizeFitter>();
    Element = object.GetComponent<UILayoutElement>();
    Selectable = object.GetComponent<UISelectable>();
    Field = object.GetComponent<UIInputField>();
    Scroll = object.GetComponent<UIScrollView>();
}

} // namespace Engine
