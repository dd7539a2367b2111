/*
 * Adds points to the stored rank at once, then plays the award as images flying from this object
 * to the rank widget. Nothing waits for the flight: the total has already changed when the first
 * image leaves, and each image destroys itself on arrival.
 */
#include "game/UI/UIRankAnimation.h"

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UIText.h"
#include "game/Rank/Rank.h"
#include "game/UI/UIRank.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Game::UI
{

void UIRankAnimation::Animate(int32_t pointsAmount)
{
    Rank::SetPoints(Rank::Points() + pointsAmount);
    if (Engine::UIText* label = m_RatingAmount.Get())
    {
        label->SetText("+" + std::to_string(pointsAmount));
    }
    // The points and the label are done by now, so this exit skips only the images.
    if (pointsAmount <= 0 || !m_RatingTemplate)
    {
        return;
    }
    // The widget is aimed at where it is now; one that moves later is not followed.
    Engine::Transform& self = GetTransform();
    const UIRank* rank = m_Rank.Get();
    const glm::vec3 aim = rank ? rank->GetTransform().Position() : self.Position();
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    // One image per point up to the cap: 12 points throw 12, 100 throw 30.
    const int32_t images = std::min(pointsAmount, MaxImages);
    for (int32_t i = 0; i < images; ++i)
    {
        Engine::SceneObject& image =
            m_RatingTemplate->Instantiate(self.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), self);
        // Held as a Ref and looked up again on arrival, since the image may be destroyed during
        // the flight.
        Engine::Ref<Engine::SceneObject> flying(&image);
        Engine::Tweens::Move(image.GetTransform(), aim, random.Range(MinFlight, MaxFlight))
            .SetEase(Engine::Ease::InBack)
            .OnComplete(
                [flying]
                {
                    if (Engine::SceneObject* arrived = flying.Get())
                    {
                        Engine::Runtime::Current().Destroy(*arrived);
                    }
                });
    }
}

} // namespace Game::UI
