/*
 * Builds the settings window and the menu button for it. Small helpers make the rows: each places
 * a row in a column by its distance from the top, fills it with a label and controls, and records
 * the pointers in UISettingsWindow::Parts. Build puts the general rows and the key and pad
 * bindings in two columns, then moves the finished Parts into the window component and closes it.
 * No values or listeners are set here: the widgets start with placeholder texts, and the component
 * receives the pointers to work them.
 */
#include "framework/UI/Layout/UISettingsLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Settings/GameSettings.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UICanvasFit.h"
#include "framework/UI/Layout/UIFactory.h"
#include "framework/UI/Layout/UIRootLayout.h"
#include "framework/UI/Menu/UISettingsButton.h"
#include "framework/UI/Windows/UISettingsWindow.h"

namespace Framework::UI
{
namespace
{
using Windows::UISettingsWindow;

// Height of one general row. Eight rows (0 to 7) take 8 * 57 = 456, and the controls of 48 leave 9
// between neighbours.
constexpr float GeneralRow = 57.0f;
constexpr float ControlsHeader = 34.0f;
// Rows of the bindings table follow its header without a gap: the third action starts at 34 + 2 *
// 35 = 104.
constexpr float ControlsRow = 35.0f;

// A part of parent between two anchor points, less margins (left, bottom, right, top).
Engine::SceneObject& Box(Engine::Transform& parent, const char* name, const glm::vec2& min, const glm::vec2& max,
                         const glm::vec4& margins = glm::vec4(0.0f))
{
    Engine::SceneObject& object = UIFactory::Node(parent, name);
    Engine::RectTransform& rect = *object.GetComponent<Engine::RectTransform>();
    // The margins go in first and the anchors second, so the anchors given by the caller have the
    // last word over whatever Stretch sets.
    rect.Stretch(margins);
    rect.SetAnchors(min, max);
    return object;
}

// A full-width row of a column, top at y below the column's top.
Engine::SceneObject& Row(Engine::Transform& column, const std::string& name, float y, float height)
{
    Engine::SceneObject& row = UIFactory::Node(column, name);
    Engine::RectTransform& rect = *row.GetComponent<Engine::RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, the offset is the row's top, and y is negated because
    // offsets count upwards. A row at y 57 with height 57 covers 57 to 114 below the column's top.
    // The zero width delta keeps it as wide as the column.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -y});
    return row;
}

// The label takes the share of the row's width from 0 to until. The default of 0.4 ends where the
// "Control" boxes of the slider and language rows begin, so the two numbers must change together.
Engine::UIText& RowLabel(Engine::Transform& row, const std::string& text, float size, float until = 0.4f)
{
    Engine::SceneObject& label = Box(row, "Label", {0.0f, 0.0f}, {until, 1.0f}, {8.0f, 0.0f, 0.0f, 0.0f});
    Engine::UIText& face = UIFactory::Label(label, text, size, UIArt::Navy, Engine::TextAnchor::MiddleLeft);
    face.SetBold(true);
    return face;
}

// A small button filling its box, with a caption; the caption's label is returned in caption.
Engine::UIButton& CaptionButton(Engine::SceneObject& object, const char* face, const glm::vec4& fallback,
                                const std::string& text, float size, Engine::UIText** caption = nullptr)
{
    // Picture comes first and puts the image on the object itself; ToggleRow later fetches that
    // image from the same object.
    UIFactory::Picture(object, face, fallback, 0.5f);
    Engine::UIButton& button = object.AddComponent<Engine::UIButton>();
    Engine::SceneObject& captionObject = UIFactory::Node(object.GetTransform(), "Caption");
    captionObject.GetComponent<Engine::RectTransform>()->Stretch({6.0f, 4.0f, 6.0f, 0.0f});
    Engine::UIText& label = UIFactory::Label(captionObject, text, size, UIArt::White);
    label.SetBold(true);
    // Callers whose caption does not change leave the pointer null.
    if (caption)
    {
        *caption = &label;
    }
    return button;
}

// A 48 by 48 button held to one point of the row, so it keeps its size when the row gets wider or
// narrower.
Engine::UIButton& RoundSign(Engine::Transform& row, const char* name, const glm::vec2& anchor,
                            const glm::vec2& offset, const char* sign)
{
    Engine::SceneObject& object = UIFactory::Node(row, name, anchor, offset, {48.0f, 48.0f});
    return CaptionButton(object, "UI/ButtonRound", UIArt::Sky, sign, 34.0f);
}

// The name serves both as the object's name and as the visible label. The returned struct holds
// pointers to widgets that the scene objects own, so it can be copied freely.
UISettingsWindow::SliderParts SliderRow(Engine::Transform& column, const char* name, float y)
{
    UISettingsWindow::SliderParts parts;
    Engine::SceneObject& row = Row(column, name, y, GeneralRow);
    RowLabel(row.GetTransform(), name, 28.0f);
    Engine::SceneObject& control = Box(row.GetTransform(), "Control", {0.4f, 0.0f}, {1.0f, 1.0f});
    Engine::Transform& inside = control.GetTransform();
    parts.Less = &RoundSign(inside, "Less", {0.0f, 0.5f}, {0.0f, 0.0f}, "-");
    // The bar's anchors meet at mid-height, so the negative margins of 13 above and below give it
    // its height of 26. On the left, 56 is the Less button's 48 and a gap of 8. On the right, 150
    // is the 94 in front of the More button, its 48 and again 8.
    Engine::SceneObject& bar = Box(inside, "Bar", {0.0f, 0.5f}, {1.0f, 0.5f}, {56.0f, -13.0f, 150.0f, -13.0f});
    UIFactory::Picture(bar, "UI/BarFrame", UIArt::NavyLight, 0.6f).SetRaycastTarget(false);
    Engine::SceneObject& fill = UIFactory::Node(bar.GetTransform(), "Fill");
    fill.GetComponent<Engine::RectTransform>()->Stretch({4.0f, 4.0f, 4.0f, 4.0f});
    Engine::UIImage& fillImage = fill.AddComponent<Engine::UIImage>();
    fillImage.SetColour(UIArt::Lava);
    // The level is shown by how much of the image is filled, not by its width, so the rect stays
    // stretched inside the frame with a border of 4.
    fillImage.SetType(Engine::UIImage::ImageType::Filled);
    fillImage.SetFillMethod(Engine::UIImage::FillMethod::Horizontal);
    fillImage.SetRaycastTarget(false);
    parts.Fill = &fillImage;
    // 94 leaves room for the value label, 88 wide, and a gap of 6.
    parts.More = &RoundSign(inside, "More", {1.0f, 0.5f}, {-94.0f, 0.0f}, "+");
    Engine::SceneObject& value = UIFactory::Node(inside, "Value", {1.0f, 0.5f}, {0.0f, 0.0f}, {88.0f, 48.0f});
    parts.Value = &UIFactory::Label(value, "", 28.0f, UIArt::Navy, Engine::TextAnchor::MiddleRight);
    parts.Value->SetBold(true);
    return parts;
}

// The label may run to 0.7 of the row, further than on a slider row, because the switch needs a
// fixed 150 and the toggle names are long.
UISettingsWindow::ToggleParts ToggleRow(Engine::Transform& column, const char* name, float y)
{
    UISettingsWindow::ToggleParts parts;
    Engine::SceneObject& row = Row(column, name, y, GeneralRow);
    RowLabel(row.GetTransform(), name, 28.0f, 0.7f);
    Engine::SceneObject& button = UIFactory::Node(row.GetTransform(), "Switch", {1.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 48.0f});
    // "Off" is a starting text. The caption's label is kept in parts.Value so that it can be
    // changed later.
    parts.Button = &CaptionButton(button, "UI/ButtonSecondary", UIArt::Sky, "Off", 28.0f, &parts.Value);
    // Face is the picture that CaptionButton has just put on the button, so this line must follow
    // that call.
    parts.Face = button.GetComponent<Engine::UIImage>();
    return parts;
}

// There is a single language row, so it writes straight into the window's Parts instead of
// returning a struct as the slider and toggle rows do.
void LanguageRow(Engine::Transform& column, float y, UISettingsWindow::Parts& parts)
{
    Engine::SceneObject& row = Row(column, "Language", y, GeneralRow);
    RowLabel(row.GetTransform(), "Language", 28.0f);
    Engine::SceneObject& control = Box(row.GetTransform(), "Control", {0.4f, 0.0f}, {1.0f, 1.0f});
    Engine::Transform& inside = control.GetTransform();
    parts.LanguagePrevious = &RoundSign(inside, "Previous", {0.0f, 0.5f}, {0.0f, 0.0f}, "<");
    parts.LanguageNext = &RoundSign(inside, "Next", {1.0f, 0.5f}, {0.0f, 0.0f}, ">");
    // 56 on both sides clears the round buttons: 48 and a gap of 8.
    Engine::SceneObject& value = Box(inside, "Value", {0.0f, 0.0f}, {1.0f, 1.0f}, {56.0f, 0.0f, 56.0f, 0.0f});
    parts.LanguageValue = &UIFactory::Label(value, "System", 28.0f, UIArt::Navy);
    parts.LanguageValue->SetBold(true);
}

// Adds one row for each action that GameSettings lists as rebindable, in that list's order, so a
// new action gets its row without a change here. The column does not scroll, so a longer list
// needs more height. The shares 0.42 to 0.7 for keys and 0.72 to 1 for pads appear in both the
// header and the rows and must stay equal for the captions to line up.
void ControlsColumn(Engine::Transform& column, UISettingsWindow::Parts& parts)
{
    Engine::SceneObject& header = Row(column, "Header", 0.0f, ControlsHeader);
    RowLabel(header.GetTransform(), "Controls", 28.0f);
    Engine::SceneObject& keyHead = Box(header.GetTransform(), "Key", {0.42f, 0.0f}, {0.7f, 1.0f});
    UIFactory::Label(keyHead, "Key", 24.0f, UIArt::NavyLight).SetBold(true);
    Engine::SceneObject& padHead = Box(header.GetTransform(), "Pad", {0.72f, 0.0f}, {1.0f, 1.0f});
    UIFactory::Label(padHead, "Pad", 24.0f, UIArt::NavyLight).SetBold(true);
    float y = ControlsHeader;
    for (const std::string& action : Settings::GameSettings::RebindableActions())
    {
        UISettingsWindow::BindingParts binding;
        binding.Action = action;
        Engine::SceneObject& row = Row(column, action, y, ControlsRow);
        // The row object is named by the action's identifier, while the player sees the text from
        // ActionLabel.
        RowLabel(row.GetTransform(), Settings::GameSettings::ActionLabel(action), 24.0f, 0.42f);
        Engine::SceneObject& key = Box(row.GetTransform(), "Key", {0.42f, 0.0f}, {0.7f, 1.0f}, {0.0f, 2.0f, 4.0f, 1.0f});
        // The caption starts empty; its label goes into the binding so that the name of the bound
        // key can be filled in.
        binding.Key = &CaptionButton(key, "UI/ButtonSecondary", UIArt::Sky, "", 22.0f, &binding.KeyText);
        Engine::SceneObject& pad = Box(row.GetTransform(), "Pad", {0.72f, 0.0f}, {1.0f, 1.0f}, {0.0f, 2.0f, 4.0f, 1.0f});
        binding.Pad = &CaptionButton(pad, "UI/ButtonSecondary", UIArt::Sky, "", 22.0f, &binding.PadText);
        // The binding holds pointers to the widgets and none into itself, so moving it, or the
        // vector growing later, leaves them valid.
        parts.Bindings.push_back(std::move(binding));
        y += ControlsRow;
    }
}
} // namespace

Windows::UISettingsWindow& UISettingsLayout::Build()
{
    Engine::SceneObject& root = Engine::SceneObject::Create("SettingsUI");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight});
    canvas.SetSortOrder(SortOrder);
    root.AddComponent<UICanvasFit>(glm::vec2(UIRootLayout::ReferenceWidth, UIRootLayout::ReferenceHeight),
                                   UIRootLayout::PortraitWidth);

    // The dimmed backdrop takes every press the panel does not.
    Engine::SceneObject& window = UIFactory::Node(root.GetTransform(), "SettingsWindow");
    window.AddComponent<Engine::UIImage>().SetColour({0.06f, 0.09f, 0.2f, 0.75f});
    Engine::SceneObject& panel = UIFactory::Node(window.GetTransform(), "Panel");
    panel.GetComponent<Engine::RectTransform>()->Stretch({20.0f, 20.0f, 20.0f, 20.0f});
    UIFactory::Picture(panel, "UI/Panel", UIArt::Cream);
    Engine::Transform& inside = panel.GetTransform();

    Engine::SceneObject& title = UIFactory::Node(inside, "Title", {0.5f, 1.0f}, {0.0f, -14.0f}, {600.0f, 70.0f});
    UIFactory::Label(title, "Settings", 52.0f, UIArt::Navy).SetBold(true);

    UISettingsWindow::Parts parts;
    // The panel and both columns are handed over as rects. The columns get no place or size of
    // their own here, unlike the title and the buttons.
    parts.Panel = panel.GetComponent<Engine::RectTransform>();
    Engine::SceneObject& general = UIFactory::Node(inside, "General");
    Engine::SceneObject& controls = UIFactory::Node(inside, "Controls");
    parts.GeneralColumn = general.GetComponent<Engine::RectTransform>();
    parts.ControlsColumn = controls.GetComponent<Engine::RectTransform>();

    Engine::Transform& column = general.GetTransform();
    using Slider = UISettingsWindow::Slider;
    using Toggle = UISettingsWindow::Toggle;
    // These pick the array entry by the enum's value, so the order of rows on screen is free to
    // differ from the order in the enums. The field-of-view slider, for one, sits between two
    // toggles.
    auto slider = [&](Slider which) -> UISettingsWindow::SliderParts& { return parts.Sliders[static_cast<size_t>(which)]; };
    auto toggle = [&](Toggle which) -> UISettingsWindow::ToggleParts& { return parts.Toggles[static_cast<size_t>(which)]; };
    slider(Slider::MusicVolume) = SliderRow(column, "Music", 0.0f);
    slider(Slider::EffectsVolume) = SliderRow(column, "Effects", GeneralRow);
    slider(Slider::LookSensitivity) = SliderRow(column, "Look speed", 2.0f * GeneralRow);
    toggle(Toggle::InvertLook) = ToggleRow(column, "Invert look up and down", 3.0f * GeneralRow);
    slider(Slider::FieldOfView) = SliderRow(column, "Field of view", 4.0f * GeneralRow);
    toggle(Toggle::Fullscreen) = ToggleRow(column, "Full screen", 5.0f * GeneralRow);
    toggle(Toggle::ColourBlindSafe) = ToggleRow(column, "Colour-blind-safe colours", 6.0f * GeneralRow);
    LanguageRow(column, 7.0f * GeneralRow, parts);
    ControlsColumn(controls.GetTransform(), parts);

    // The status line starts empty, 92 above the panel's bottom edge, just over the two buttons,
    // whose tops are at 22 + 66 = 88.
    Engine::SceneObject& status = UIFactory::Node(inside, "Status", {0.5f, 0.0f}, {0.0f, 92.0f}, {1100.0f, 36.0f});
    parts.Status = &UIFactory::Label(status, "", 26.0f, UIArt::Navy);
    parts.Status->SetBold(true);
    Engine::SceneObject& reset = UIFactory::Node(inside, "Reset", {0.0f, 0.0f}, {30.0f, 22.0f}, {330.0f, 66.0f});
    parts.Reset = &CaptionButton(reset, "UI/ButtonSecondary", UIArt::Sky, "Reset to defaults", 30.0f);
    Engine::SceneObject& close = UIFactory::Node(inside, "Close", {1.0f, 0.0f}, {-30.0f, 22.0f}, {230.0f, 66.0f});
    parts.Close = &UIFactory::Button(close, "UI/ButtonPrimary", UIArt::Lava, "UI/Icons/Close", "Close", 34.0f);

    // The parts are moved because they carry the vector of bindings; do not use them after this
    // line.
    UISettingsWindow& settings = window.AddComponent<UISettingsWindow>(std::move(parts));
    // Closed through the component's own method, not by switching the object off here as the pause
    // layout does.
    settings.Close();
    return settings;
}

// The button is given no pointer to the settings window, so it can be built without one at hand.
// With the pivot on its right edge, it covers 24 to 264 in from the menu's right side.
void UISettingsLayout::BuildMenuButton(Engine::Transform& menuWindow)
{
    Engine::SceneObject& button = UIFactory::Node(menuWindow, "Settings", {1.0f, 0.5f}, {-24.0f, -70.0f}, {240.0f, 90.0f});
    button.GetComponent<Engine::RectTransform>()->SetPivot({1.0f, 0.5f});
    UIFactory::Button(button, "UI/ButtonSecondary", UIArt::Sky, "UI/Icons/Settings", "Settings", 28.0f);
    button.AddComponent<UISettingsButton>();
}

} // namespace Framework::UI
