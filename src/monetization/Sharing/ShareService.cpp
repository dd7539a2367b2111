/*
 * Hooks the heart and share buttons to their handlers at start, fills both counters with random
 * numbers, and unhooks the handlers on destruction. A press on share runs a routine that copies
 * the invitation, starts a second routine for the toast, then waits for focus before another share
 * is accepted. Each widget is looked up through its reference before use, and an absent one is
 * skipped.
 */
#include "monetization/Sharing/ShareService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace Monetization
{

ShareService::ShareService(const Parts& parts)
    : m_HeartButton(parts.HeartButton), m_ShareButton(parts.ShareButton), m_HeartCountLabel(parts.HeartCount),
      m_ShareCountLabel(parts.ShareCount), m_Toast(parts.Toast), m_ToastLabel(parts.ToastLabel)
{
}

std::string ShareService::StoreAddress() const
{
    return m_StoreHost + StorePath + "?id=" + Engine::Runtime::Current().GetDevice().Identifier();
}

std::string ShareService::ShareTextContent() const
{
    // No separator is added, so a custom message has to bring its own trailing space, as the
    // default does.
    return m_ShareMsg + StoreAddress();
}

void ShareService::OnStart()
{
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    // Gives the flag its starting value; OnFocusChanged keeps it current from then on.
    m_IsFocus = Engine::Runtime::Current().HasFocus();
    m_HeartCount = random.RangeInclusive(1000, 1999);
    m_ShareCount = random.RangeInclusive(500, 999);
    if (Engine::UIButton* heart = m_HeartButton.Get())
    {
        heart->OnClick().AddListener(this, &ShareService::RateMarket);
    }
    if (Engine::UIText* label = m_HeartCountLabel.Get())
    {
        label->SetText(std::to_string(m_HeartCount));
    }
    if (Engine::UIButton* share = m_ShareButton.Get())
    {
        share->OnClick().AddListener(this, &ShareService::ShareText);
    }
    if (Engine::UIText* label = m_ShareCountLabel.Get())
    {
        label->SetText(std::to_string(m_ShareCount));
    }
    if (Engine::SceneObject* toast = m_Toast.Get())
    {
        toast->SetActive(false);
    }
}

void ShareService::OnDestroy()
{
    if (Engine::UIButton* heart = m_HeartButton.Get())
    {
        heart->OnClick().RemoveListener(this, &ShareService::RateMarket);
    }
    if (Engine::UIButton* share = m_ShareButton.Get())
    {
        share->OnClick().RemoveListener(this, &ShareService::ShareText);
    }
}

void ShareService::OnDisable()
{
    // Left set after its routine was stopped, this flag would make ShareText ignore every later
    // press.
    m_IsProcessing = false;
    if (Engine::SceneObject* toast = m_Toast.Get())
    {
        toast->SetActive(false);
    }
}

void ShareService::RateMarket()
{
    const std::string address = StoreAddress();
    Engine::Log::Info("[ShareService] Opening the store page " + address);
    Engine::Runtime::Current().GetDevice().OpenUrl(address);
}

void ShareService::ShareText()
{
    if (!m_IsProcessing)
    {
        StartRoutine(ShareTextRoutine());
    }
}

Engine::Routine ShareService::ShareTextRoutine()
{
    // Set before the wait, so that ShareText turns away presses made during it.
    m_IsProcessing = true;
    Engine::Runtime::Current().GetDevice().SetClipboardText(ShareTextContent());
    Engine::Log::Info("[ShareService] " + std::string(ChooserTitle) + ": the invitation \"" + m_ShareSubject +
                      "\" is on the clipboard");
    StartRoutine(ShowToast());
    co_await Engine::WaitUntil{[this] { return m_IsFocus; }};
    m_IsProcessing = false;
}

Engine::Routine ShareService::ShowToast()
{
    Engine::SceneObject* toast = m_Toast.Get();
    if (!toast)
    {
        co_return;
    }
    if (Engine::UIText* label = m_ToastLabel.Get())
    {
        label->SetText("Invitation copied to the clipboard\n(the desktop has no share sheet)");
    }
    toast->SetActive(true);
    // A share at 0 s takes generation 1, another at 1 s takes 2. The first wait ends at 2.5 s,
    // finds 1 against 2 and leaves the toast up; the second hides it at 3.5 s.
    const int generation = ++m_ToastGeneration;
    co_await Engine::WaitSeconds{ToastSeconds};
    // Looked up again, as the object may have gone during the wait.
    if (Engine::SceneObject* shown = m_Toast.Get(); shown && generation == m_ToastGeneration)
    {
        shown->SetActive(false);
    }
}

} // namespace Monetization
