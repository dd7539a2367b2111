/*
 * Keeps a label equal to the saved balance and plays a short bump on request. While enabled, the
 * counter listens for balance changes and rewrites the label from Coins::Value() on each one.
 * OnCreate records the resting position and background colour, and the bump goes back to these.
 * The bump is a coroutine run by the framework manager; it holds a Ref to the counter and looks it
 * up again after its wait.
 */
#include "framework/UI/UICoins.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Core/Coins.h"
#include "framework/Core/FrameworkManager.h"

#include <charconv>

namespace Framework::UI
{
namespace
{
constexpr glm::vec4 BumpColour{1.0f, 1.0f, 1.0f, 235.0f / 255.0f};
constexpr float BumpHeight = 9.0f;
constexpr float BumpSeconds = 0.075f;

// Adding and removing each build their own action, so both must bind the same object, method and
// name for the removal to match the listener.
Kitbase::Action<int32_t> ChangedAction(UICoins* coins)
{
    return Kitbase::Action<int32_t>::Bind(coins, &UICoins::OnValueChanged, "OnValueChanged");
}
} // namespace

UICoins::UICoins(Engine::UIText* valueText, Engine::UIImage* background, Engine::UIButton* addCoinsButton)
    : m_ValueText(valueText), m_BackgroundImage(background), m_AddCoinsButton(addCoinsButton)
{
}

void UICoins::OnCreate()
{
    m_RectTransform = GetComponent<Engine::RectTransform>();
    if (Engine::UIImage* background = m_BackgroundImage.Get())
    {
        m_StartBackgroundColor = background->Colour();
    }
    if (Engine::RectTransform* rect = m_RectTransform.Get())
    {
        m_StartPosition = glm::vec3(rect->AnchoredPosition(), 0.0f);
    }
}

void UICoins::OnEnable()
{
    // Changes made while the counter was disabled went unheard, so the label is brought up to date
    // here.
    Refresh();
    Listen(true);
}

void UICoins::OnDisable()
{
    Listen(false);
}

void UICoins::Listen(bool on)
{
    if (on)
    {
        Coins::OnValueChanged().AddListener(ChangedAction(this));
    }
    else
    {
        Coins::OnValueChanged().RemoveListener(ChangedAction(this));
    }
    if (Engine::UIButton* add = m_AddCoinsButton.Get())
    {
        if (on)
        {
            add->OnClick().AddListener(this, &UICoins::OnClickAddCoins);
        }
        else
        {
            add->OnClick().RemoveListener(this, &UICoins::OnClickAddCoins);
        }
    }
}

void UICoins::Refresh()
{
    Engine::UIText* label = m_ValueText.Get();
    if (!label)
    {
        return;
    }
    // Written in place: the counter updates with every arriving coin.
    char digits[16];
    // to_chars writes no terminating zero, so the length comes from end. 16 characters hold any
    // 32-bit value, the longest being -2147483648 with 11.
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, Coins::Value());
    label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

// The argument is ignored: reading the balance itself keeps the label from drifting if a change
// was missed.
void UICoins::OnValueChanged(int32_t)
{
    Refresh();
}

void UICoins::Animate()
{
    if (FrameworkManager* framework = FrameworkManager::Instance())
    {
        framework->StartRoutine(Bump(Engine::Ref<UICoins>(this)));
    }
}

Engine::Routine UICoins::Bump(Engine::Ref<UICoins> counter)
{
    if (UICoins* coins = counter.Get())
    {
        if (Engine::UIImage* background = coins->m_BackgroundImage.Get())
        {
            background->SetColour(BumpColour);
        }
        if (Engine::RectTransform* rect = coins->m_RectTransform.Get())
        {
            // Measured from the recorded rest position, not the current one, so overlapping bumps
            // do not add up: a counter resting at y = 100 goes to 109 however many coins land
            // together.
            rect->SetAnchoredPosition({coins->m_StartPosition.x, coins->m_StartPosition.y + BumpHeight});
        }
    }
    co_await Engine::WaitSeconds{BumpSeconds};
    // The counter may have been destroyed during the wait, so the earlier pointer is not reused.
    if (UICoins* coins = counter.Get())
    {
        if (Engine::RectTransform* rect = coins->m_RectTransform.Get())
        {
            rect->SetAnchoredPosition({coins->m_StartPosition.x, coins->m_StartPosition.y});
        }
        if (Engine::UIImage* background = coins->m_BackgroundImage.Get())
        {
            background->SetColour(coins->m_StartBackgroundColor);
        }
    }
}

} // namespace Framework::UI
