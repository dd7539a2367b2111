/*
 * Pays out an amount as a burst of flying coins. Animate splits it into equal shares, launches
 * CoinCount coins and credits the remainder at once; each coin scatters, then flies to the
 * counter, where Arrive pays its share. m_AmountInFlight holds what has been launched but not yet
 * paid, so that OnDestroy can credit it when the flights are cut short.
 */
#include "framework/UI/UICoinAnimation.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UIText.h"
#include "framework/Core/Coins.h"
#include "framework/UI/UICoins.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Framework::UI
{
namespace
{
// The coins setting off together, then each one reaching the counter.
constexpr const char* FlightSound = "RewardCoin";
constexpr const char* ArriveSound = "CoinPickup";

void Credit(int32_t amount)
{
    if (amount != 0)
    {
        Coins::SetValue(Coins::Value() + amount);
    }
}
} // namespace

UICoinAnimation::UICoinAnimation(const Engine::Template* coinTemplate, Engine::UIText* coinsAmount)
    : m_CoinTemplate(coinTemplate), m_CoinsAmount(coinsAmount)
{
}

void UICoinAnimation::Animate(UICoins* target, int32_t countAmount)
{
    if (Engine::UIText* label = m_CoinsAmount.Get())
    {
        label->SetText("+" + std::to_string(countAmount));
    }
    // Rounded down, with the last line of Animate making up the difference: if CoinCount were 10,
    // 57 would give shares of 5 and 7 credited at once, and an amount of 7 would fly as coins
    // worth 0.
    const auto share = static_cast<int32_t>(std::floor(static_cast<float>(countAmount) / static_cast<float>(CoinCount)));
    const Engine::Ref<UICoins> aim(target);
    Engine::AudioSystem& audio = Engine::AudioSystem::Get();
    audio.PlayInterface(audio.Clips().Get(FlightSound));
    for (int i = 0; i < CoinCount; ++i)
    {
        Launch(aim, share);
    }
    Credit(countAmount - CoinCount * share);
}

void UICoinAnimation::Launch(Engine::Ref<UICoins> target, int32_t share)
{
    if (!m_CoinTemplate)
    {
        // Nothing to fly: the coin arrives at once.
        Credit(share);
        return;
    }
    Engine::Transform& self = GetTransform();
    Engine::SceneObject& coin =
        m_CoinTemplate->Instantiate(self.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), self);
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    const float outward = random.Range(0.5f, 1.0f);
    const glm::vec3 offset(static_cast<float>(random.Range(-100, 100)), static_cast<float>(random.Range(-100, 100)),
                           0.0f);
    ++m_CoinsInFlight;
    // Counted before the flight starts, so the share is covered if this component is destroyed on
    // the way.
    m_AmountInFlight += share;
    Engine::Ref<Engine::SceneObject> coinRef(&coin);
    Engine::Ref<UICoinAnimation> owner(this);
    Engine::Tweens::Move(coin.GetTransform(), coin.GetTransform().Position() + offset, outward)
        .SetEase(Engine::Ease::OutExpo)
        .OnComplete([coinRef, target, share, owner] {
            Engine::SceneObject* flying = coinRef.Get();
            UICoinAnimation* animation = owner.Get();
            // Nothing is credited here: if the animation is gone, OnDestroy has paid the share,
            // and if only the coin is gone, the share stays in m_AmountInFlight for OnDestroy.
            if (!flying || !animation)
            {
                return;
            }
            // The counter is aimed at where it is now; a counter that moves later is not followed.
            const UICoins* counter = target.Get();
            // With no counter the coin stays where it is for the second leg, and still arrives and
            // pays.
            const glm::vec3 aim = counter ? counter->GetTransform().Position() : flying->GetTransform().Position();
            const float inward = Engine::Runtime::Current().GetRandom().Range(0.5f, 2.5f);
            Engine::Tweens::Move(flying->GetTransform(), aim, inward)
                .SetEase(Engine::Ease::InQuart)
                .OnComplete([coinRef, target, share, owner] {
                    if (UICoinAnimation* animation = owner.Get(); animation && coinRef)
                    {
                        animation->Arrive(*coinRef.Get(), target, share);
                    }
                });
        });
}

void UICoinAnimation::Arrive(Engine::SceneObject& coin, const Engine::Ref<UICoins>& target, int32_t share)
{
    if (UICoins* counter = target.Get())
    {
        counter->Animate();
    }
    Engine::AudioSystem& audio = Engine::AudioSystem::Get();
    audio.PlayInterface(audio.Clips().Get(ArriveSound));
    --m_CoinsInFlight;
    // Taken off as it is paid, or OnDestroy would credit the share a second time.
    m_AmountInFlight -= share;
    Credit(share);
    Engine::Runtime::Current().Destroy(coin);
}

void UICoinAnimation::OnDestroy()
{
    // Its coins go with it and their flights end unfinished.
    const int32_t rest = m_AmountInFlight;
    m_CoinsInFlight = 0;
    m_AmountInFlight = 0;
    // Three coins of 5 still in the air give 15 here; with none, Credit leaves the balance alone.
    Credit(rest);
}

} // namespace Framework::UI
