/*
 * Builds one fixed canvas tree in code and hands back pointers to the few parts a caller drives or
 * checks. Build works section by section on small helpers: Panel, Label and Button start from
 * Widget, which makes and counts the object, then give it a face through Slice or words through
 * Text. One generated sprite serves the sliced faces and the timer, so it has to exist before the
 * first panel. The result grows in a DemoScreen member and is copied out at the end.
 */
#pragma once
// A menu-like screen of about two hundred widgets built in code: a top bar with the coins, a
// title, a column of big buttons, a scrolling list of thirty rows, a grid of items, a name field,
// a bar and a radial timer. Tests, the screenshot and the benchmark share it.

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIContentSizeFitter.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIVerticalLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace UITest
{

// Handles into the built scene. The raw pointers own nothing and are good only while the scene
// objects behind them live; copies of the struct share one click counter.
struct DemoScreen
{
    Engine::Canvas* Canvas = nullptr;
    Engine::UIButton* Play = nullptr;
    Engine::UIButton* Disabled = nullptr;
    Engine::RectTransform* List = nullptr;
    Engine::UIImage* Timer = nullptr;
    // Counts the objects made through DemoBuilder::Widget, so the canvas root is left out. The
    // screen comes to 190, of which 150 are in the list: each of the 30 rows is a row, badge,
    // name, button and caption. UIAllocationTest expects more than 180.
    int Widgets = 0;
    // Clicks on any of its buttons.
    std::shared_ptr<int> Clicks = std::make_shared<int>(0);
};

// A white rounded square with a soft edge: tinted per widget and nine-sliced by 24 px.
inline std::shared_ptr<Engine::Sprite> RoundedSprite()
{
    constexpr int Size = 64;
    constexpr float Radius = 22.0f;
    std::vector<uint8_t> pixels(Size * Size * 4);
    for (int y = 0; y < Size; ++y)
    {
        for (int x = 0; x < Size; ++x)
        {
            // Distance from the pixel's centre to the span that starts 22 px in from both edges,
            // and zero inside it. At x = 0 it is 21.5, at x = 32 it is 0.
            float dx = std::max({Radius - (x + 0.5f), (x + 0.5f) - (Size - Radius), 0.0f});
            float dy = std::max({Radius - (y + 0.5f), (y + 0.5f) - (Size - Radius), 0.0f});
            float outside = std::sqrt(dx * dx + dy * dy) - Radius;
            // A one-pixel ramp across the rounded outline: half a pixel inside is opaque, half a
            // pixel outside is clear. Pixel (0, 0) lies about 8.4 px out and gets 0; the middle of
            // a side lies at -0.5 and gets 1, so only the corners are soft. The clamp also keeps
            // the byte conversion in range.
            float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * Size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    return std::make_shared<Engine::Sprite>(std::make_shared<Engine::Texture>(Size, Size, std::move(pixels)));
}

// Use a fresh builder for each screen: m_Screen is never reset, so a second Build would go on from
// the first one's widget count and share its click counter.
class DemoBuilder
{
public:
    DemoScreen Build()
    {
        using namespace Engine;
        m_Sprite = RoundedSprite();
        SceneObject& root = SceneObject::Create("DemoUI");
        m_Screen.Canvas = &root.AddComponent<Canvas>();
        // No RectTransform is added to the root here. The pointer is dereferenced unchecked and
        // relies on the Canvas having brought one, so the canvas must be added first.
        RectTransform& canvas = *root.GetComponent<RectTransform>();

        RectTransform& back = Widget("Backdrop", canvas);
        back.Stretch();
        back.Owner().AddComponent<UIImage>().SetColour({0.09f, 0.12f, 0.22f, 0.92f});

        RectTransform& bar = Widget("TopBar", back);
        bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        bar.SetPivot({0.5f, 1.0f});
        bar.SetSizeDelta({0.0f, 110.0f});
        bar.Owner().AddComponent<UIImage>().SetColour({0.05f, 0.07f, 0.14f, 1.0f});
        RectTransform& coins = Panel("Coins", bar, {1.0f, 0.5f}, {-40.0f, 0.0f}, {320.0f, 76.0f}, {1.0f, 0.78f, 0.2f, 1.0f});
        Label("Amount", coins, "<b>12 480</b>", 44.0f, {0.25f, 0.15f, 0.0f, 1.0f}, TextAnchor::MiddleCenter);
        RectTransform& title = Widget("Title", bar);
        title.Place({0.0f, 0.5f}, {40.0f, 0.0f}, {900.0f, 90.0f});
        Text(title, "MOLTEN <color=#FF7A1A>SUMMIT</color>", 64.0f, {1.0f, 1.0f, 1.0f, 1.0f}, TextAnchor::MiddleLeft, true);

        RectTransform& menu = Widget("Menu", back);
        menu.Place({0.0f, 0.5f}, {60.0f, -40.0f}, {520.0f, 620.0f});
        UIVerticalLayout& column = menu.Owner().AddComponent<UIVerticalLayout>();
        column.SetSpacing(24.0f);
        // The column sets the buttons' widths, which is why they are made with a width of 0. Four
        // heights of 130 and three gaps of 24 take 592 of the 620 available.
        column.SetControlChildSizeAcross(true);
        const char* names[4] = {"PLAY", "SHOP", "GIFTS", "SETTINGS"};
        const glm::vec4 colours[4] = {{1.0f, 0.45f, 0.1f, 1.0f}, {0.2f, 0.7f, 1.0f, 1.0f},
                                      {0.4f, 0.85f, 0.35f, 1.0f}, {0.6f, 0.6f, 0.7f, 1.0f}};
        for (int i = 0; i < 4; ++i)
        {
            UIButton& button = Button(names[i], menu, {0.0f, 130.0f}, colours[i]);
            if (i == 0)
            {
                m_Screen.Play = &button;
            }
            if (i == 3)
            {
                button.SetInteractable(false);
                m_Screen.Disabled = &button;
            }
        }

        RectTransform& view = Panel("Leaderboard", back, {0.5f, 0.5f}, {80.0f, -40.0f}, {640.0f, 620.0f},
                                    {0.14f, 0.18f, 0.3f, 1.0f});
        UIScrollView& scroll = view.Owner().AddComponent<UIScrollView>();
        RectTransform& content = Widget("Rows", view);
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        // The height starts at 0 because the size fitter below takes it from the rows: 30 of 72,
        // 29 gaps of 8 and 24 of padding make 2416, well over the view's 620, so there is
        // something to scroll.
        content.SetSizeDelta({0.0f, 0.0f});
        UIVerticalLayout& rows = content.Owner().AddComponent<UIVerticalLayout>();
        rows.SetPadding({12.0f, 12.0f, 12.0f, 12.0f});
        rows.SetSpacing(8.0f);
        rows.SetControlChildSizeAcross(true);
        content.Owner().AddComponent<UIContentSizeFitter>();
        scroll.SetContent(&content);
        for (int i = 0; i < 30; ++i)
        {
            RectTransform& row = Widget("Row", content);
            row.SetSizeDelta({0.0f, 72.0f});
            UIImage& face = row.Owner().AddComponent<UIImage>();
            Slice(face, i % 2 ? glm::vec4(0.2f, 0.25f, 0.4f, 1.0f) : glm::vec4(0.24f, 0.3f, 0.46f, 1.0f));
            Panel("Badge", row, {0.0f, 0.5f}, {16.0f, 0.0f}, {48.0f, 48.0f}, {1.0f, 0.6f + 0.013f * i, 0.2f, 1.0f});
            RectTransform& name = Widget("Name", row);
            name.Place({0.0f, 0.5f}, {84.0f, 0.0f}, {400.0f, 60.0f});
            Text(name, "Player " + std::to_string(i + 1) + "  <b>" + std::to_string(3000 - i * 77) + "</b>", 30.0f,
                 {0.95f, 0.95f, 1.0f, 1.0f}, TextAnchor::MiddleLeft, true);
            // Made with no size, since no layout sizes a row's children; Place then pins it near
            // the row's right end at 56 by 56.
            UIButton& add = Button("+", row, {0.0f, 0.0f}, {0.4f, 0.85f, 0.35f, 1.0f});
            add.GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {-12.0f, 0.0f}, {56.0f, 56.0f});
        }
        m_Screen.List = &content;

        RectTransform& shop = Widget("Items", back);
        shop.Place({1.0f, 0.5f}, {-60.0f, 60.0f}, {430.0f, 420.0f});
        UIGridLayout& grid = shop.Owner().AddComponent<UIGridLayout>();
        // Three cells of 130 with two gaps of 20 fill the 430 width exactly, which leaves room for
        // three columns.
        grid.SetCellSize({130.0f, 130.0f});
        grid.SetSpacing({20.0f, 20.0f});
        for (int i = 0; i < 9; ++i)
        {
            RectTransform& item = Widget("Item", shop);
            UIImage& face = item.Owner().AddComponent<UIImage>();
            Slice(face, {0.3f + 0.07f * i, 0.35f, 0.9f - 0.07f * i, 1.0f});
            Label("Price", item, std::to_string(100 * (i + 1)), 28.0f, {1.0f, 1.0f, 1.0f, 1.0f}, TextAnchor::LowerCenter);
        }

        RectTransform& field = Panel("Nickname", back, {1.0f, 0.0f}, {-60.0f, 200.0f}, {430.0f, 80.0f},
                                     {0.95f, 0.95f, 1.0f, 1.0f});
        UIInputField& input = field.Owner().AddComponent<UIInputField>();
        RectTransform& typed = Widget("Text", field);
        typed.Stretch({20.0f, 0.0f, 20.0f, 0.0f});
        // Rich text is off so that tags typed by the player show as plain characters.
        UIText& typedText = Text(typed, "", 36.0f, {0.1f, 0.1f, 0.2f, 1.0f}, TextAnchor::MiddleLeft, false);
        input.SetTextComponent(&typedText);
        input.SetCharacterLimit(16);
        input.SetText("LavaRunner");

        RectTransform& barBack = Panel("LavaBar", back, {0.5f, 0.0f}, {0.0f, 60.0f}, {900.0f, 36.0f},
                                       {0.2f, 0.1f, 0.1f, 1.0f});
        RectTransform& fill = Widget("Fill", barBack);
        fill.Stretch({4.0f, 4.0f, 4.0f, 4.0f});
        UIImage& fillImage = fill.Owner().AddComponent<UIImage>();
        fillImage.SetColour({1.0f, 0.35f, 0.05f, 1.0f});
        fillImage.SetType(UIImage::ImageType::Filled);
        fillImage.SetFillAmount(0.65f);

        RectTransform& timer = Widget("Timer", back);
        timer.Place({1.0f, 0.0f}, {-60.0f, 60.0f}, {120.0f, 120.0f});
        UIImage& timerImage = timer.Owner().AddComponent<UIImage>();
        timerImage.SetSprite(m_Sprite);
        timerImage.SetColour({1.0f, 0.85f, 0.2f, 1.0f});
        timerImage.SetType(UIImage::ImageType::Filled);
        timerImage.SetFillMethod(UIImage::FillMethod::Radial360);
        timerImage.SetFillAmount(0.7f);
        m_Screen.Timer = &timerImage;
        return m_Screen;
    }

private:
    // Every object under the root is made here, which keeps the count right; a widget created
    // directly would be missed.
    Engine::RectTransform& Widget(const std::string& name, Engine::RectTransform& parent)
    {
        ++m_Screen.Widgets;
        Engine::SceneObject& object = Engine::SceneObject::Create(name, parent.GetTransform());
        return object.AddComponent<Engine::RectTransform>();
    }

    void Slice(Engine::UIImage& image, const glm::vec4& colour)
    {
        image.SetSprite(m_Sprite);
        image.SetType(Engine::UIImage::ImageType::Sliced);
        // The border is wider than the sprite's 22 px corner radius, so the whole curve stays in
        // the unstretched corners and only the flat middle 16 px of the 64 stretch.
        image.SetBorder(glm::vec4(24.0f));
        image.SetColour(colour);
    }

    Engine::RectTransform& Panel(const std::string& name, Engine::RectTransform& parent, const glm::vec2& anchor,
                                 const glm::vec2& offset, const glm::vec2& size, const glm::vec4& colour)
    {
        Engine::RectTransform& rect = Widget(name, parent);
        rect.Place(anchor, offset, size);
        Slice(rect.Owner().AddComponent<Engine::UIImage>(), colour);
        return rect;
    }

    Engine::UIText& Text(Engine::RectTransform& rect, const std::string& text, float size, const glm::vec4& colour,
                         Engine::TextAnchor alignment, bool rich)
    {
        Engine::UIText& label = rect.Owner().AddComponent<Engine::UIText>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColour(colour);
        label.SetAlignment(alignment);
        label.SetRichText(rich);
        // A label lies over the face it belongs to, so it must not catch the pointer in place of
        // the button or field below it.
        label.SetRaycastTarget(false);
        return label;
    }

    void Label(const std::string& name, Engine::RectTransform& parent, const std::string& text, float size,
               const glm::vec4& colour, Engine::TextAnchor alignment)
    {
        Engine::RectTransform& rect = Widget(name, parent);
        rect.Stretch({8.0f, 8.0f, 8.0f, 8.0f});
        Text(rect, text, size, colour, alignment, true);
    }

    Engine::UIButton& Button(const std::string& caption, Engine::RectTransform& parent, const glm::vec2& size,
                             const glm::vec4& colour)
    {
        Engine::RectTransform& rect = Widget(caption, parent);
        rect.SetSizeDelta(size);
        Slice(rect.Owner().AddComponent<Engine::UIImage>(), colour);
        Engine::UIButton& button = rect.Owner().AddComponent<Engine::UIButton>();
        // The copied pointer keeps the counter alive once the builder is gone; capturing this
        // would tie the listener to a builder that may be a temporary.
        std::shared_ptr<int> clicks = m_Screen.Clicks;
        button.OnClick().AddListener([clicks] { ++*clicks; });
        Label("Caption", rect, "<b>" + caption + "</b>", 48.0f, {1.0f, 1.0f, 1.0f, 1.0f}, Engine::TextAnchor::MiddleCenter);
        return button;
    }

    DemoScreen m_Screen;
    std::shared_ptr<Engine::Sprite> m_Sprite;
};

} // namespace UITest
