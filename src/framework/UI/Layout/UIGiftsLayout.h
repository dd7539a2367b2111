#pragma once
// The gifts built in code: the gift button in the menu's right column, counting down to the next gift,
// and the gift popup on a canvas of its own above the screens, with one row per gift of the content's
// list ("Gifts/GiftList").

namespace Engine
{
class Resources;
} // namespace Engine

namespace Framework::UI::Gifts
{
class UIGiftButton;
class UIGiftListPopup;
} // namespace Framework::UI::Gifts

namespace Framework::UI
{

class UIMenuWindow;

class UIGiftsLayout
{
public:
    // Above the screens, below the no-connection popup.
    static constexpr int PopupSortOrder = 50;
    // The template of one popup row.
    static constexpr const char* ItemTemplate = "Templates/UI/GiftItem";

    struct Built
    {
        Gifts::UIGiftButton* Button = nullptr;
        Gifts::UIGiftListPopup* Popup = nullptr;
    };

    // Builds both; call it once the UI manager exists, which hosts the gifts' countdowns.
    static Built Build(UIMenuWindow& menuWindow);
};

} // namespace Framework::UI
