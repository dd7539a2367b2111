/*
 * Builds the chat's widgets in code and wires them into one UIChat. Small helpers each make a
 * piece under the parent they are given and return the component the chat needs; Build places
 * them, gathers their addresses in UIChat::Parts and adds UIChat last. The chat and the sticker
 * panel need each other, so the panel is built first without its chat and is handed it at the very
 * end.
 */
#include "framework/UI/Layout/UIChatLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIContentSizeFitter.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIVerticalLayout.h"
#include "framework/UI/Chat/UIChat.h"
#include "framework/UI/Chat/UIChatStickerPanel.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"

namespace Framework::UI
{
namespace
{
// Under the pause button (84 high at 20 from the top); the windows to the right of the buttons,
// ending left of 40 % of the width, where the touch look area begins.
constexpr float Left = 24.0f;
constexpr float ButtonSize = 76.0f;
// The pause button ends 20 + 84 = 104 units from the top, so 116 leaves a gap of 12, the same as
// between the two chat buttons.
constexpr float FirstButtonTop = -116.0f;
// Comes to 24 + 76 + 12 = 112. With the window's 384 the right edge is at 496, inside 40 % of a
// 1280 wide reference (512). Widening either constant has to keep that sum below the look area.
constexpr float WindowLeft = Left + ButtonSize + 12.0f;
constexpr glm::vec2 WindowSize{384.0f, 290.0f};
constexpr int InputLimit = 100;

// Offsets count from the parent's top-left corner with y pointing up, so a place further down has
// a more negative y.
Engine::SceneObject& TopLeft(Engine::Transform& parent, const char* name, const glm::vec2& offset, const glm::vec2& size)
{
    return UIFactory::Node(parent, name, {0.0f, 1.0f}, offset, size);
}

Engine::UIInputField& InputField(Engine::Transform& window)
{
    // Ends at 14 + 288 = 302, which leaves 10 units before the send button at 312.
    Engine::SceneObject& field = UIFactory::Node(window, "Input", {0.0f, 0.0f}, {14.0f, 14.0f}, {288.0f, 50.0f});
    UIFactory::Picture(field, "UI/Panel", UIArt::Cream, 0.5f);
    Engine::UIInputField& input = field.AddComponent<Engine::UIInputField>();
    input.SetCharacterLimit(InputLimit);
    // The field and the chat's buttons all stay out of keyboard and pad navigation; they are
    // reached by pointer or by code that selects them.
    input.SetNavigable(false);

    Engine::SceneObject& textObject = UIFactory::Node(field.GetTransform(), "Text");
    // Insets run left, bottom, right, top. The placeholder below uses the same four numbers, so
    // the hint and the typed text start at the same spot; change both together.
    textObject.GetComponent<Engine::RectTransform>()->Stretch({14.0f, 4.0f, 12.0f, 2.0f});
    Engine::UIText& text = UIFactory::Label(textObject, "", 22.0f, UIArt::Navy, Engine::TextAnchor::MiddleLeft);
    input.SetTextComponent(&text);

    Engine::SceneObject& hintObject = UIFactory::Node(field.GetTransform(), "Placeholder");
    hintObject.GetComponent<Engine::RectTransform>()->Stretch({14.0f, 4.0f, 12.0f, 2.0f});
    Engine::UIText& hint = UIFactory::Label(hintObject, "Enter: say something", 20.0f, UIArt::NavyLight,
                                            Engine::TextAnchor::MiddleLeft);
    hint.SetAlpha(0.6f);
    input.SetPlaceholder(&hint);
    return input;
}

Engine::UIButton& SendButton(Engine::Transform& window)
{
    // Ends at 312 + 58 = 370, which keeps 14 units to the window's right edge, as the field does
    // at the left.
    Engine::SceneObject& send = UIFactory::Node(window, "Send", {0.0f, 0.0f}, {312.0f, 12.0f}, {58.0f, 54.0f});
    UIFactory::Picture(send, "UI/ButtonPrimary", UIArt::Lava, 0.5f);
    Engine::UIButton& button = send.AddComponent<Engine::UIButton>();
    button.SetNavigable(false);
    Engine::SceneObject& icon = UIFactory::Node(send.GetTransform(), "Icon");
    icon.GetComponent<Engine::RectTransform>()->Stretch({12.0f, 14.0f, 12.0f, 8.0f});
    // The icon lies over the button's face and must let presses through to it.
    UIFactory::Picture(icon, "UI/Icons/Next", UIArt::White).SetRaycastTarget(false);
    return button;
}

Engine::UIScrollView& MessageList(Engine::Transform& window)
{
    Engine::SceneObject& list = UIFactory::Node(window, "Messages");
    // The bottom inset clears the input row: the send button reaches 12 + 54 = 66, so 76 leaves 10
    // units. The rows get 290 - 76 - 14 = 200 units of visible height.
    list.GetComponent<Engine::RectTransform>()->Stretch({16.0f, 76.0f, 14.0f, 14.0f});
    // Drags and wheels land on the list wherever its rows are.
    list.AddComponent<Engine::UIImage>().SetColour({0.0f, 0.0f, 0.0f, 0.0f});
    Engine::UIScrollView& scroll = list.AddComponent<Engine::UIScrollView>();
    scroll.SetMovementType(Engine::UIScrollView::MovementType::Clamped);

    Engine::SceneObject& content = UIFactory::Node(list.GetTransform(), "Content");
    auto& rect = *content.GetComponent<Engine::RectTransform>();
    // Spans the list's width and hangs from its top edge with the pivot there too, so added rows
    // make the content grow downwards and the first row stays put.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& column = content.AddComponent<Engine::UIVerticalLayout>();
    column.SetSpacing(6.0f);
    column.SetControlChildSizeAcross(true);
    column.SetControlChildSizeAlong(true);
    // The column reports the height its rows want and the fitter applies it to the content.
    // Without it the height would stay at the zero set above, and the scroll view would have
    // nothing to scroll.
    content.AddComponent<Engine::UIContentSizeFitter>().SetVerticalFit(Engine::UIContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&rect);
    return scroll;
}

// Makes the sticker window at the same corner as the chat window and with the same width, so both
// open in one place beside the buttons.
UIChatStickerPanel& StickerPanel(Engine::Transform& gameUI, Engine::UIButton& openClose)
{
    Engine::SceneObject& window = TopLeft(gameUI, "StickerWindow", {WindowLeft, FirstButtonTop}, {WindowSize.x, 268.0f});
    UIFactory::Picture(window, "UI/PanelDark", UIArt::Navy, 0.75f);
    Engine::SceneObject& content = UIFactory::Node(window.GetTransform(), "Stickers");
    content.GetComponent<Engine::RectTransform>()->Stretch({16.0f, 16.0f, 16.0f, 14.0f});
    auto& grid = content.AddComponent<Engine::UIGridLayout>();
    // Four columns take 4 * 80 + 3 * 8 = 344 of the 352 units inside the insets, and three rows
    // take 3 * 76 + 2 * 4 = 236 of 238. A thirteenth sticker would start a row that falls outside
    // the window.
    grid.SetCellSize({80.0f, 76.0f});
    grid.SetSpacing({8.0f, 4.0f});
    grid.SetFixedColumnCount(4);
    // The null stands in for the chat, which does not exist yet; Build supplies it through
    // SetChatUI.
    return window.AddComponent<UIChatStickerPanel>(nullptr, &openClose, &content, &window);
}
} // namespace

UIChat& UIChatLayout::Build(Engine::Transform& gameUI)
{
    Engine::SceneObject& chat = UIFactory::Node(gameUI, "Chat");

    Engine::SceneObject& toggle = TopLeft(chat.GetTransform(), "ChatButton", {Left, FirstButtonTop}, {ButtonSize, ButtonSize});
    Engine::UIButton& openClose = UIFactory::RoundButton(toggle, "UI/Icons/Chat");
    openClose.SetNavigable(false);
    // The desktop's key for typing, shown while the window is closed.
    Engine::SceneObject& keyHint = UIFactory::Node(toggle.GetTransform(), "KeyHint", {0.0f, 0.0f}, {-6.0f, -4.0f}, {30.0f, 30.0f});
    // Hint and marker both overlap the toggle, so neither may catch the presses meant for it.
    UIFactory::Picture(keyHint, "UI/PanelDark", UIArt::Navy, 0.25f).SetRaycastTarget(false);
    Engine::SceneObject& key = UIFactory::Node(keyHint.GetTransform(), "Key");
    UIFactory::Label(key, "T", 18.0f, UIArt::White).SetBold(true);
    Engine::SceneObject& marker =
        UIFactory::Node(toggle.GetTransform(), "NewMessage", {1.0f, 1.0f}, {8.0f, 8.0f}, {32.0f, 32.0f});
    // The marker's own top-right corner is what gets placed, 8 units outside the button's corner
    // on both axes.
    marker.GetComponent<Engine::RectTransform>()->SetPivot({1.0f, 1.0f});
    UIFactory::Picture(marker, "UI/Chat/NewMessage", UIArt::LavaRed).SetRaycastTarget(false);

    // Sits at -116 - 76 - 12 = -204, one button and a gap below the chat button.
    Engine::SceneObject& stickerToggle = TopLeft(chat.GetTransform(), "StickerButton",
                                                 {Left, FirstButtonTop - ButtonSize - 12.0f}, {ButtonSize, ButtonSize});
    Engine::UIButton& stickerButton = UIFactory::RoundButton(stickerToggle, "UI/Stickers/Laugh");
    stickerButton.SetNavigable(false);

    Engine::SceneObject& window = TopLeft(chat.GetTransform(), "ChatWindow", {WindowLeft, FirstButtonTop}, WindowSize);
    UIFactory::Picture(window, "UI/PanelDark", UIArt::Navy, 0.75f);
    Engine::UIScrollView& list = MessageList(window.GetTransform());
    Engine::UIInputField& input = InputField(window.GetTransform());
    Engine::UIButton& send = SendButton(window.GetTransform());

    UIChatStickerPanel& stickers = StickerPanel(chat.GetTransform(), stickerButton);

    // The parts are plain pointers to objects the scene owns. All of them must be set before
    // UIChat is added, since it receives them in its constructor.
    UIChat::Parts parts;
    parts.StickerPanel = &stickers;
    parts.ChatTransform = &window;
    parts.ScrollRect = &list;
    parts.InputField = &input;
    parts.InactiveOnShow = &keyHint;
    parts.NewMessageIcon = &marker;
    parts.SendButton = &send;
    parts.OpenCloseButton = &openClose;
    UIChat& ui = chat.AddComponent<UIChat>(parts);
    // Closes the circle between panel and chat; until this call the panel has no chat to work
    // with.
    stickers.SetChatUI(&ui);
    return ui;
}

} // namespace Framework::UI
