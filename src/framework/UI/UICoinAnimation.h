#pragma once
// The reward flight: shows "+amount", throws 20 coins out from where it stands and lets each fly into
// a coin counter, crediting the reward to the balance piece by piece as the coins arrive.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine
{
class Template;
class UIText;
} // namespace Engine

namespace Framework::UI
{

class UICoins;

class UICoinAnimation : public Engine::Component
{
public:
    static constexpr int CoinCount = 20;

    UICoinAnimation() = default;
    UICoinAnimation(const Engine::Template* coinTemplate, Engine::UIText* coinsAmount);

    // Credits the whole of countAmount: what does not divide among the coins at once, the rest as
    // each coin reaches target. Called once, right after the animation is created.
    void Animate(UICoins* target, int32_t countAmount);
    // Coins still in flight and the part of the reward they carry.
    int CoinsInFlight() const { return m_CoinsInFlight; }
    int32_t AmountInFlight() const { return m_AmountInFlight; }

protected:
    // Coins still flying when the animation goes are credited all the same: the reward was earned.
    void OnDestroy() override;

private:
    void Launch(Engine::Ref<UICoins> target, int32_t share);
    void Arrive(Engine::SceneObject& coin, const Engine::Ref<UICoins>& target, int32_t share);

    const Engine::Template* m_CoinTemplate = nullptr;
    Engine::Ref<Engine::UIText> m_CoinsAmount;
    int m_CoinsInFlight = 0;
    int32_t m_AmountInFlight = 0;
};

} // namespace Framework::UI
