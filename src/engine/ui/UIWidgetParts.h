#pragma once
// The widget components of one scene object, found once and kept until a component is added or
// removed, so the per-frame layout does not search the object's components again and again.

namespace Engine
{

class SceneObject;
class UIContentSizeFitter;
class UIGraphic;
class UIInputField;
class UILayoutElement;
class UILayoutGroup;
class UIScrollView;
class UISelectable;
class UIText;

struct UIWidgetParts
{
    UIGraphic* Graphic = nullptr;
    UIText* Text = nullptr;
    UILayoutGroup* Group = nullptr;
    UIContentSizeFitter* Fitter = nullptr;
    UILayoutElement* Element = nullptr;
    UISelectable* Selectable = nullptr;
    UIInputField* Field = nullptr;
    UIScrollView* Scroll = nullptr;

    // Finds them again on object (the first of each kind, as GetComponent would).
    void Refresh(const SceneObject& object);
};

} // namespace Engine
