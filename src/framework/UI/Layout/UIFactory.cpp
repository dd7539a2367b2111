/*
 * Makes the scene objects and components that the screen layouts are put together from. Node
 * creates a child with its rectangle, Picture and Label add something visible to it, and the two
 * button builders combine all three. The references returned point at components living on scene
 * objects, so callers may go on adjusting them but do not own them. Labels and icons made here
 * ignore raycasts, so a press on them reaches the button below.
 */
#include "framework/UI/Layout/UIFactory.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UITextShadow.h"

#include <string>

namespace Framework::UI
{
namespace
{
// How far below its label the outline copy sits, as a share of the font size.
constexpr float OutlineDrop = 0.07f;
} // namespace

Engine::SceneObject& UIFactory::Node(Engine::Transform& parent, std::string_view name)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(std::string(name), parent);
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

Engine::SceneObject& UIFactory::Node(Engine::Transform& parent, std::string_view name, const glm::vec2& anchor,
                                     const glm::vec2& offset, const glm::vec2& size)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(std::string(name), parent);
    object.AddComponent<Engine::RectTransform>().Place(anchor, offset, size);
    return object;
}

// Adds a new UIImage each time, so call it once per object; a second picture needs a child node of
// its own.
Engine::UIImage& UIFactory::Picture(Engine::SceneObject& object, std::string_view path, const glm::vec4& fallback,
                                    float cornerScale)
{
    Engine::UIImage& image = object.AddComponent<Engine::UIImage>();
    UIArt::Dress(image, path, fallback, cornerScale);
    return image;
}

// An outlined label puts its texts on two children and none on object itself, so later changes
// must go through the returned reference and not through a lookup on object. Outlined text is
// bold; a plain label is left at the default weight for the caller to set.
Engine::UIText& UIFactory::Label(Engine::SceneObject& object, std::string_view text, float size,
                                 const glm::vec4& colour, Engine::TextAnchor alignment, bool outlined)
{
    if (outlined)
    {
        // The navy copy is created before the face, so that the face, as the later sibling, lies
        // on top.
        Engine::SceneObject& shadowObject = Node(object.GetTransform(), "Outline");
        // Lowering the bottom and raising the top inset by the same amount moves the copy without
        // resizing it: at size 44 it sits 44 * 0.07 = 3.08 units lower.
        shadowObject.GetComponent<Engine::RectTransform>()->Stretch(
            {0.0f, -size * OutlineDrop, 0.0f, size * OutlineDrop});
        Engine::UIText& shadow = shadowObject.AddComponent<Engine::UIText>();
        shadow.SetText(text);
        shadow.SetFontSize(size);
        shadow.SetBold(true);
        shadow.SetAlignment(alignment);
        shadow.SetColour(UIArt::Navy);
        shadow.SetRaycastTarget(false);
        shadow.SetWrap(false);
        Engine::SceneObject& face = Node(object.GetTransform(), "Face");
        Engine::UIText& label = face.AddComponent<Engine::UIText>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetBold(true);
        label.SetAlignment(alignment);
        label.SetColour(colour);
        label.SetRaycastTarget(false);
        label.SetWrap(false);
        // Callers get only the face, so this component is given both labels.
        face.AddComponent<UITextShadow>(&label, &shadow);
        return label;
    }
    Engine::UIText& label = object.AddComponent<Engine::UIText>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColour(colour);
    label.SetRaycastTarget(false);
    label.SetWrap(false);
    return label;
}

Engine::UIButton& UIFactory::Button(Engine::SceneObject& object, std::string_view face, const glm::vec4& fallback,
                                    std::string_view icon, std::string_view caption, float captionSize)
{
    Picture(object, face, fallback);
    Engine::UIButton& button = object.AddComponent<Engine::UIButton>();
    // The height is read once, here. Object must already have its final size, because the icon,
    // lip and caption insets are not worked out again after a later resize.
    Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
    const float height = rect ? rect->SizeDelta().y : 96.0f;
    // The lip under the face takes the bottom of the picture: the content sits a little higher.
    const float lip = height * 0.06f;
    // With a height of 100 and an icon, the lip is 6, the icon's side 60 and the caption starts at
    // 28 + 60 + 12 = 100. Without an icon it keeps 28 on both sides and is centred.
    float left = 28.0f;
    if (!icon.empty())
    {
        const float side = height * 0.6f;
        Engine::SceneObject& iconObject =
            Node(object.GetTransform(), "Icon", {0.0f, 0.5f}, {28.0f, lip}, {side, side});
        Picture(iconObject, icon, UIArt::White).SetRaycastTarget(false);
        left += side + 12.0f;
    }
    Engine::SceneObject& captionObject = Node(object.GetTransform(), "Caption");
    captionObject.GetComponent<Engine::RectTransform>()->Stretch({left, lip, 28.0f, 0.0f});
    Label(captionObject, caption, captionSize, UIArt::White,
          icon.empty() ? Engine::TextAnchor::MiddleCenter : Engine::TextAnchor::MiddleLeft, true);
    return button;
}

Engine::UIButton& UIFactory::RoundButton(Engine::SceneObject& object, std::string_view icon)
{
    Picture(object, "UI/ButtonRound", UIArt::Sky);
    Engine::UIButton& button = object.AddComponent<Engine::UIButton>();
    Engine::SceneObject& iconObject = Node(object.GetTransform(), "Icon");
    // The bottom inset is 8 larger than the top one, which lifts the icon 4 units off the middle.
    // On a 76 unit button it is 44 by 44.
    iconObject.GetComponent<Engine::RectTransform>()->Stretch({16.0f, 20.0f, 16.0f, 12.0f});
    Picture(iconObject, icon, UIArt::White).SetRaycastTarget(false);
    return button;
}

} // namespace Framework::UI
