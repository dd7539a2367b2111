#pragma once
// The menu's rank widget: the rank's icon and title, the points over the next threshold with a fill
// bar, and for an award the point-by-point count, the old icon fading into the new one and "+N RP".

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class RectTransform;
class Sprite;
class UIImage;
class UIText;
} // namespace Engine

class RankData;

namespace Game::UI
{

class UIRank : public Engine::Component
{
public:
    // The pieces it drives; any may be absent.
    struct Parts
    {
        Engine::UIImage* Icon = nullptr;
        Engine::UIImage* AnimationOldIcon = nullptr;
        Engine::UIImage* AnimationNewIcon = nullptr;
        Engine::UIImage* ValueFiller = nullptr;
        Engine::UIText* TitleText = nullptr;
        Engine::UIText* ValueText = nullptr;
        Engine::RectTransform* IncreaseObject = nullptr;
        Engine::UIText* IncreaseValueText = nullptr;
    };

    static constexpr float CountDelay = 1.0f;
    static constexpr float CountStep = 0.05f;
    static constexpr float IconHold = 0.25f;
    static constexpr float IconPhase = 0.75f;
    static constexpr float LabelSeconds = 3.0f;

    UIRank() = default;
    explicit UIRank(const Parts& parts);

    // Redraws the widget from the stored points.
    void Refresh();
    void OnValueChanged(int32_t changeValue);
    // Awards amount points: counted one by one after a second, with the icon change and the label.
    // The routines run on the framework manager, so they go on while the menu is hidden.
    void Animate(int32_t amount);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine AnimatePoints(int32_t amount);
    static Engine::Routine ChangeIconRoutine(Engine::Ref<UIRank> rank, int32_t amount);
    static Engine::Routine AnimateChangePoints(Engine::Ref<UIRank> rank, int32_t amount);
    void Listen(bool on);
    // The picture of a rank's icon, drawn once per icon and kept.
    std::shared_ptr<Engine::Sprite> IconSprite(const RankData& rank);
    static void SetShown(Engine::UIImage* image, bool shown);

    Engine::Ref<Engine::UIImage> m_Icon;
    Engine::Ref<Engine::UIImage> m_AnimationOldIcon;
    Engine::Ref<Engine::UIImage> m_AnimationNewIcon;
    Engine::Ref<Engine::UIImage> m_ValueFiller;
    Engine::Ref<Engine::UIText> m_TitleText;
    Engine::Ref<Engine::UIText> m_ValueText;
    Engine::Ref<Engine::RectTransform> m_IncreaseObject;
    Engine::Ref<Engine::UIText> m_IncreaseValueText;
    Engine::RoutineHandle m_ChangePointsRoutine;
    Engine::RoutineHandle m_ChangeIconRoutine;
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Sprite>>> m_Sprites;
};

} // namespace Game::UI
