/*
 * Draws the platform's current card by asking for it on every update, rather than listening to ad
 * events. OnCreate builds the widgets once and hides them; OnUpdate then fills, refreshes or hides
 * them to match what the platform reports. Presses go the other way, to the platform, and the
 * window stays up until a later update finds no card. Show and Hide also pass the captured mouse
 * and the UI selection back and forth, so they belong in pairs.
 */
#include "monetization/Ads/HouseAdScreen.h"

#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgImage.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "monetization/Ads/HouseAdPlatform.h"
#include "monetization/Platforms/MonetizationPlatforms.h"

#include <cmath>
#include <memory>

namespace Monetization
{
namespace
{
// The palette's navy, cream and lava (docs/ui-style.md).
constexpr glm::vec4 Navy{0.106f, 0.165f, 0.290f, 1.0f};
constexpr glm::vec4 Cream{1.0f, 0.957f, 0.878f, 1.0f};
constexpr glm::vec4 White{1.0f};
// The card's size in reference units: the art's portrait shape at most of the screen's height.
constexpr glm::vec2 CardSize{560.0f, 995.0f};

std::shared_ptr<Engine::Sprite> Picture(const std::string& path, float pixelsPerUnit,
                                        const glm::vec4& border = {})
{
    // A missing picture gives a null sprite rather than a failure, and the callers hand that on to
    // the image as it is.
    auto* svg = Engine::Runtime::Current().GetResources().Load<Engine::SvgImage>(path);
    return svg ? std::make_shared<Engine::Sprite>(svg->MakeSprite(pixelsPerUnit, border)) : nullptr;
}

Engine::SceneObject& Widget(const char* name, Engine::Transform& parent)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
    object.AddComponent<Engine::RectTransform>();
    return object;
}

Engine::UIText& Text(Engine::SceneObject& object, float size, const glm::vec4& colour, bool bold)
{
    Engine::UIText& text = object.AddComponent<Engine::UIText>();
    text.SetFontSize(size);
    text.SetColour(colour);
    text.SetBold(bold);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Texts let the pointer through, so a press on the countdown reaches the close button under
    // it.
    text.SetRaycastTarget(false);
    return text;
}
} // namespace

void HouseAdScreen::OnCreate()
{
    // The widgets are built only once, so the owner has to outlive the scene it was made in.
    Engine::Runtime::Current().MarkSurviveSceneChanges(Owner());
    // Must come before Hide, which uses m_Window without a check.
    Build();
    Hide();
}

void HouseAdScreen::Build()
{
    // Takes over a canvas the owner already has, and adds one only when there is none.
    Engine::Canvas& canvas = Owner().GetComponent<Engine::Canvas>() ? *Owner().GetComponent<Engine::Canvas>()
                                                                    : Owner().AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(SortOrder);

    // The dimmed screen takes every pointer, so nothing behind the card is pressed.
    Engine::SceneObject& window = Widget("HouseAd", GetTransform());
    window.GetComponent<Engine::RectTransform>()->Stretch();
    window.AddComponent<Engine::UIImage>().SetColour({Navy.r, Navy.g, Navy.b, 0.9f});
    m_Window = &window;

    // A navy edge round the card, as every panel of the game has.
    Engine::SceneObject& frame = Widget("Frame", window.GetTransform());
    // Both are centred and the frame is 12 units larger, 572 by 1007, which leaves an edge of 6
    // units on each side of the card.
    frame.GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                       CardSize + glm::vec2(12.0f));
    frame.AddComponent<Engine::UIImage>().SetColour(Navy);

    Engine::SceneObject& card = Widget("Card", window.GetTransform());
    card.GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, CardSize);
    Engine::UIImage& art = card.AddComponent<Engine::UIImage>();
    art.SetPreserveAspect(true);
    m_Art = &art;
    // The whole card is one button, and a press on it counts as a click on the advertisement.
    card.AddComponent<Engine::UIButton>().OnClick().AddListener(this, &HouseAdScreen::OnCardClicked);

    Engine::SceneObject& label = Widget("Label", card.GetTransform());
    label.GetComponent<Engine::RectTransform>()->Place({0.0f, 1.0f}, {118.0f, -34.0f}, {210.0f, 44.0f});
    Engine::UIImage& pill = label.AddComponent<Engine::UIImage>();
    // The four borders go with the sliced type below: the pill's ends keep their shape while its
    // middle stretches to the label's width.
    pill.SetSprite(Picture("UI/Toast", 1.0f, {24.0f, 23.0f, 24.0f, 23.0f}));
    pill.SetType(Engine::UIImage::ImageType::Sliced);
    pill.SetRaycastTarget(false);
    Engine::SceneObject& labelText = Widget("Text", label.GetTransform());
    labelText.GetComponent<Engine::RectTransform>()->Stretch();
    Text(labelText, 24.0f, Cream, true).SetText(Label);

    Engine::SceneObject& title = Widget("Title", card.GetTransform());
    title.GetComponent<Engine::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -125.0f}, {520.0f, 64.0f});
    m_Title = &Text(title, 40.0f, White, true);
    Engine::SceneObject& line = Widget("Line", card.GetTransform());
    line.GetComponent<Engine::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -200.0f}, {480.0f, 80.0f});
    m_Text = &Text(line, 28.0f, White, false);
    m_Text->SetWrap(true);

    Engine::SceneObject& close = Widget("Close", card.GetTransform());
    close.GetComponent<Engine::RectTransform>()->Place({1.0f, 1.0f}, {-44.0f, -44.0f}, {72.0f, 72.0f});
    Engine::UIImage& round = close.AddComponent<Engine::UIImage>();
    round.SetSprite(Picture("UI/ButtonRound", 2.0f));
    m_Close = &close.AddComponent<Engine::UIButton>();
    m_Close->OnClick().AddListener(this, &HouseAdScreen::OnCloseClicked);
    Engine::SceneObject& cross = Widget("Icon", close.GetTransform());
    cross.GetComponent<Engine::RectTransform>()->Stretch({14.0f, 16.0f, 14.0f, 12.0f});
    // The cross and the countdown share the button's face; OnUpdate keeps just one of them active
    // at a time.
    m_CloseIcon = &cross;
    Engine::UIImage& icon = cross.AddComponent<Engine::UIImage>();
    icon.SetSprite(Picture("UI/Icons/Close", 2.0f));
    icon.SetRaycastTarget(false);
    Engine::SceneObject& countdown = Widget("Countdown", close.GetTransform());
    countdown.GetComponent<Engine::RectTransform>()->Stretch();
    m_Countdown = &Text(countdown, 36.0f, White, true);
}

bool HouseAdScreen::IsShowing() const
{
    // False as well before Build has made the window.
    return m_Window && m_Window->ActiveSelf();
}

void HouseAdScreen::OnUpdate()
{
    HouseAdPlatform* ads = MonetizationPlatforms::HouseAds();
    const HouseAdConfig::Card* card = ads ? ads->ShowingCard() : nullptr;
    if (!card)
    {
        // Hides once per showing: Hide sets the number back to 0, so idle updates leave the mouse
        // and the selection alone.
        if (m_Showing != 0)
        {
            Hide();
        }
        return;
    }
    if (ads->ShowingNumber() != m_Showing)
    {
        // Stored ahead of Show because Hide gives the mouse back only when this number isn't 0.
        m_Showing = ads->ShowingNumber();
        Show(*card);
    }
    // The close button waits out the card's delay, counting the seconds left.
    const int left = static_cast<int>(std::ceil(ads->SecondsUntilClosable()));
    // The widgets are touched only when the whole number changes: a 2 second delay shows 2, then
    // 1, then the cross.
    if (left != m_CountdownShown)
    {
        m_CountdownShown = left;
        m_Close->SetInteractable(left == 0);
        if (left == 0)
        {
            // Enter or the pad's A closes it too, for a player without a pointer.
            Engine::UIEventSystem::Get().SetSelected(m_Close.Get());
        }
        m_Countdown->SetText(left > 0 ? std::to_string(left) : std::string());
        m_Countdown->Owner().SetActive(left > 0);
        m_CloseIcon->SetActive(left == 0);
    }
}

void HouseAdScreen::Show(const HouseAdConfig::Card& card)
{
    m_Art->SetSprite(Picture(card.Art, 1.0f));
    m_Title->SetText(card.Title);
    m_Text->SetText(card.Text);
    // No countdown is ever -1, so the next comparison in OnUpdate always differs and sets up the
    // button, even for a card with no delay.
    m_CountdownShown = -1;
    m_Window->SetActive(true);
    // A match keeps the mouse captured; the card needs it free, and gives it back when it goes.
    if (Engine::Input* input = Engine::Runtime::Current().GetSystem<Engine::Input>())
    {
        // Remembered before the release below, as Hide recaptures the mouse only if it was
        // captured here.
        m_PointerWasCaptured = input->PointerCaptured();
        input->SetPointerCaptured(false);
    }
}

void HouseAdScreen::Hide()
{
    // The call from OnCreate comes with the number still 0 and so leaves the mouse as it is.
    if (m_Showing != 0 && m_PointerWasCaptured)
    {
        if (Engine::Input* input = Engine::Runtime::Current().GetSystem<Engine::Input>())
        {
            input->SetPointerCaptured(true);
        }
    }
    Engine::UIEventSystem& events = Engine::UIEventSystem::Get();
    // Clears the selection only if it is still the close button, so one that has moved elsewhere
    // is kept.
    if (m_Close && events.Selected() == m_Close.Get())
    {
        events.SetSelected(nullptr);
    }
    m_Showing = 0;
    m_PointerWasCaptured = false;
    m_Window->SetActive(false);
}

void HouseAdScreen::OnCloseClicked()
{
    if (HouseAdPlatform* ads = MonetizationPlatforms::HouseAds())
    {
        // The answer isn't needed: a refused close leaves the card up, and an accepted one makes
        // ShowingCard return nullptr, on which OnUpdate hides the window.
        ads->CloseShowing();
    }
}

void HouseAdScreen::OnCardClicked()
{
    if (HouseAdPlatform* ads = MonetizationPlatforms::HouseAds())
    {
        // The card stays up after a click; only a close ends the showing.
        ads->ClickShowing();
    }
}

} // namespace Monetization
