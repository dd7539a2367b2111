#pragma once
// Adds rank points at once and throws small point images from where it stands into the rank widget,
// the way the reward's coins fly into the coin counter.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine
{
class Template;
class UIText;
} // namespace Engine

namespace Game::UI
{

class UIRank;

class UIRankAnimation : public Engine::Component
{
public:
    static constexpr int32_t MaxImages = 30;
    static constexpr float MinFlight = 0.5f;
    static constexpr float MaxFlight = 1.75f;

    UIRankAnimation() = default;
    UIRankAnimation(UIRank* rank, const Engine::Template* ratingTemplate, Engine::UIText* ratingAmount)
        : m_Rank(rank), m_RatingTemplate(ratingTemplate), m_RatingAmount(ratingAmount)
    {
    }

    void Animate(int32_t pointsAmount);

private:
    Engine::Ref<UIRank> m_Rank;
    const Engine::Template* m_RatingTemplate = nullptr;
    Engine::Ref<Engine::UIText> m_RatingAmount;
};

} // namespace Game::UI
