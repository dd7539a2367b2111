/*
 * Shows the current rank, its icon and the progress towards the next one, and animates a gain or
 * loss of points. The shared Rank state is the source: while enabled, the widget listens for value
 * changes and redraws from it in Refresh. Animate starts three routines on the framework manager:
 * one counts the points, one swaps the icons on a rank change and one shows the amount. The two
 * visual routines hold a Ref to the widget and check it again after each wait, because it may be
 * gone by then.
 */
#include "game/UI/UIRank.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/UI/Layout/UIArt.h"
#include "game/Rank/Rank.h"
#include "kitbase/Events/Action.h"

#include <charconv>
#include <cstdlib>

namespace Game::UI
{
namespace
{
// Icons are drawn at this many pixels per SVG unit, sharp on a large window.
constexpr float IconRasterScale = 4.0f;

// White leaves the sprite's own colours as they are, so only the opacity changes.
void SetAlpha(Engine::UIImage& image, float alpha)
{
    image.SetColour({1.0f, 1.0f, 1.0f, alpha});
}

void SetScale(Engine::UIImage& image, float scale)
{
    image.GetTransform().SetLocalScale({scale, scale, 1.0f});
}

// Writes number into out and returns the end; out must hold 12 characters.
char* Digits(char* out, int32_t number)
{
    // The longest value, -2147483648, takes 11 characters. No terminator is written, so callers
    // work from the returned end.
    return std::to_chars(out, out + 12, number).ptr;
}
} // namespace

UIRank::UIRank(const Parts& parts)
    : m_Icon(parts.Icon), m_AnimationOldIcon(parts.AnimationOldIcon),
      m_AnimationNewIcon(parts.AnimationNewIcon), m_ValueFiller(parts.ValueFiller),
      m_TitleText(parts.TitleText), m_ValueText(parts.ValueText), m_IncreaseObject(parts.IncreaseObject),
      m_IncreaseValueText(parts.IncreaseValueText)
{
}

void UIRank::OnCreate()
{
    if (Engine::RectTransform* increase = m_IncreaseObject.Get())
    {
        increase->Owner().SetActive(false);
    }
    SetShown(m_AnimationOldIcon.Get(), false);
    SetShown(m_AnimationNewIcon.Get(), false);
}

void UIRank::OnEnable()
{
    // Drawn before listening, to catch up with points that changed while the widget was disabled.
    Refresh();
    Listen(true);
}

void UIRank::OnDisable()
{
    Listen(false);
}

void UIRank::Listen(bool on)
{
    // Adding and removing bind the same object and method, so the removal refers to the listener
    // that was added.
    auto action = Kitbase::Action<int32_t>::Bind(this, &UIRank::OnValueChanged);
    if (on)
    {
        Rank::OnValueChanged().AddListener(action);
    }
    else
    {
        Rank::OnValueChanged().RemoveListener(action);
    }
}

// The passed value is ignored, as Refresh reads points and ranks together from Rank.
void UIRank::OnValueChanged(int32_t)
{
    if (Owner().ActiveInHierarchy())
    {
        Refresh();
    }
}

void UIRank::Refresh()
{
    const RankData* current = Rank::CurrentRank();
    const RankData* next = Rank::NextRank();
    const int32_t points = Rank::Points();
    // Written in place: the label changes with every counted point.
    char text[32];
    // Two numbers of up to 11 characters and the slash take at most 23 of the 32. The full bar set
    // next stands when there is no higher rank, and the label is then the points alone.
    char* end = Digits(text, points);
    float fill = 1.0f;
    if (next)
    {
        *end++ = '/';
        end = Digits(end, next->Points());
        // The share is counted from zero, not from the current rank's threshold: 150 points with
        // the next rank at 200 give "150/200" and 0.75. A threshold of 0 counts as full, which
        // avoids dividing by zero.
        fill = next->Points() != 0 ? static_cast<float>(points) / static_cast<float>(next->Points()) : 1.0f;
    }
    if (Engine::UIText* value = m_ValueText.Get())
    {
        value->SetText(std::string_view(text, static_cast<size_t>(end - text)));
    }
    if (Engine::UIImage* filler = m_ValueFiller.Get())
    {
        filler->SetFillAmount(fill);
    }
    // Label and bar are already up to date here; without a current rank the icon and title keep
    // what they showed before.
    if (!current)
    {
        return;
    }
    if (Engine::UIImage* icon = m_Icon.Get())
    {
        icon->SetSprite(IconSprite(*current));
    }
    if (Engine::UIText* title = m_TitleText.Get())
    {
        title->SetText(current->Title());
    }
}

std::shared_ptr<Engine::Sprite> UIRank::IconSprite(const RankData& rank)
{
    // Refresh runs for every counted point, so sprites are kept by icon path and each path is
    // drawn only once per widget. A linear search is enough for a handful of ranks.
    for (const auto& [path, sprite] : m_Sprites)
    {
        if (path == rank.Icon())
        {
            return sprite;
        }
    }
    std::shared_ptr<Engine::Sprite> sprite = Framework::UI::UIArt::Sprite(rank.Icon(), IconRasterScale);
    m_Sprites.emplace_back(rank.Icon(), sprite);
    return sprite;
}

void UIRank::SetShown(Engine::UIImage* image, bool shown)
{
    if (image)
    {
        image->Owner().SetActive(shown);
    }
}

void UIRank::Animate(int32_t amount)
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    if (!framework)
    {
        return;
    }
    // The handle is not kept, so a later call doesn't stop this count: gains of 5 and then 3 must
    // add up to 8. The two visual routines below are replaced instead.
    framework->StartRoutine(AnimatePoints(amount));
    if (m_ChangeIconRoutine)
    {
        framework->StopRoutine(m_ChangeIconRoutine);
        m_ChangeIconRoutine = {};
    }
    // A routine that ends inside the starting call leaves a handle that stops nothing.
    m_ChangeIconRoutine = framework->StartRoutine(ChangeIconRoutine(Engine::Ref<UIRank>(this), amount));
    if (m_ChangePointsRoutine)
    {
        framework->StopRoutine(m_ChangePointsRoutine);
        m_ChangePointsRoutine = {};
    }
    m_ChangePointsRoutine = framework->StartRoutine(AnimateChangePoints(Engine::Ref<UIRank>(this), amount));
}

Engine::Routine UIRank::AnimatePoints(int32_t amount)
{
    // The delay also lets the icon routine, started in the same call, read the points before this
    // count has changed them.
    co_await Engine::WaitSeconds{CountDelay};
    // One point per step, in the direction of the sign: -3 gives three steps of -1, and 0 gives
    // none.
    const int32_t steps = std::abs(amount);
    for (int32_t i = 0; i < steps; ++i)
    {
        Rank::SetPoints(Rank::Points() + (amount > 0 ? 1 : -1));
        co_await Engine::WaitSeconds{CountStep};
    }
}

Engine::Routine UIRank::ChangeIconRoutine(Engine::Ref<UIRank> rank, int32_t amount)
{
    UIRank* self = rank.Get();
    if (!self)
    {
        co_return;
    }
    // Both ranks are worked out now, before the count moves the points, and held for the whole
    // animation.
    const RankData* oldRank = Rank::CurrentRank();
    const RankData* newRank = Rank::GetRatingByPoints(Rank::Points() + amount);
    // A routine stopped halfway may have left the main icon hidden and the animated ones showing,
    // so the resting state is restored first.
    SetShown(self->m_Icon.Get(), true);
    SetShown(self->m_AnimationOldIcon.Get(), false);
    SetShown(self->m_AnimationNewIcon.Get(), false);
    // Ranks are compared by address. With no change of rank there is nothing to animate.
    if (!newRank || newRank == oldRank)
    {
        co_return;
    }
    // The old icon starts opaque at full size and the new one invisible at half size, which are
    // the values the phases below start from.
    if (Engine::UIImage* oldIcon = self->m_AnimationOldIcon.Get())
    {
        SetAlpha(*oldIcon, 1.0f);
        oldIcon->SetSprite(oldRank ? self->IconSprite(*oldRank) : nullptr);
        SetScale(*oldIcon, 1.0f);
        SetShown(oldIcon, true);
    }
    if (Engine::UIImage* newIcon = self->m_AnimationNewIcon.Get())
    {
        SetAlpha(*newIcon, 0.0f);
        newIcon->SetSprite(self->IconSprite(*newRank));
        SetScale(*newIcon, 0.5f);
        SetShown(newIcon, true);
    }
    co_await Engine::WaitSeconds{IconHold};
    // The main icon is hidden only after the hold, with the old animated icon already in its
    // place. The Ref is tested again because the widget may have been destroyed during the wait.
    if (rank)
    {
        SetShown(rank.Get()->m_Icon.Get(), false);
    }
    // Shrink the old icon, cross-fade to the new one, then grow it.
    for (int phase = 0; phase < 3; ++phase)
    {
        for (float t = 0.0f; t < IconPhase;)
        {
            t += Engine::Time::DeltaTime();
            // Fetched anew each frame. If the widget is gone, the phases run out without drawing
            // anything.
            UIRank* widget = rank.Get();
            Engine::UIImage* oldIcon = widget ? widget->m_AnimationOldIcon.Get() : nullptr;
            Engine::UIImage* newIcon = widget ? widget->m_AnimationNewIcon.Get() : nullptr;
            const float share = t / IconPhase;
            if (phase == 0 && oldIcon)
            {
                // Goes from 1 down to 0.5, with 0.75 halfway. That is the new icon's starting
                // size, so the cross-fade swaps two icons of equal scale.
                SetScale(*oldIcon, 0.5f + 0.5f * (1.0f - share));
            }
            else if (phase == 1)
            {
                if (oldIcon)
                {
                    SetAlpha(*oldIcon, 1.0f - share);
                }
                if (newIcon)
                {
                    SetAlpha(*newIcon, share);
                }
            }
            else if (phase == 2 && newIcon)
            {
                SetScale(*newIcon, 0.5f + 0.5f * share);
            }
            co_await Engine::NextFrame{};
        }
    }
    // Hands over to the main icon, whose sprite Refresh has been updating during the count.
    // Clearing the handle keeps the next Animate from stopping a routine that has already ended.
    if (UIRank* widget = rank.Get())
    {
        SetShown(widget->m_Icon.Get(), true);
        SetShown(widget->m_AnimationOldIcon.Get(), false);
        SetShown(widget->m_AnimationNewIcon.Get(), false);
        widget->m_ChangeIconRoutine = {};
    }
}

Engine::Routine UIRank::AnimateChangePoints(Engine::Ref<UIRank> rank, int32_t amount)
{
    if (UIRank* self = rank.Get())
    {
        if (Engine::RectTransform* increase = self->m_IncreaseObject.Get())
        {
            increase->Owner().SetActive(true);
        }
        if (Engine::UIText* label = self->m_IncreaseValueText.Get())
        {
            // Sign, digits and suffix need at most 14 characters. An amount of 25 gives "+25 RP"
            // and 0 gives "+0 RP"; for -10 the minus comes from Digits, hence the plus only from
            // zero up.
            char text[24];
            char* end = text;
            if (amount >= 0)
            {
                *end++ = '+';
            }
            end = Digits(end, amount);
            for (const char c : std::string_view(" RP"))
            {
                *end++ = c;
            }
            label->SetText(std::string_view(text, static_cast<size_t>(end - text)));
        }
    }
    // A new Animate call stops this routine during the wait, so an earlier label's timer can't
    // hide the newer one too soon.
    co_await Engine::WaitSeconds{LabelSeconds};
    if (UIRank* self = rank.Get())
    {
        if (Engine::RectTransform* increase = self->m_IncreaseObject.Get())
        {
            increase->Owner().SetActive(false);
        }
        self->m_ChangePointsRoutine = {};
    }
}

} // namespace Game::UI
