#pragma once
// Named on/off flags on a widget ("IsReady"), each switching a small looped motion while it is on:
// a pulse of its scale, a bob up and down, a spin. Turning a flag off puts the widget back.

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class UIAnimatorFlags final : public Component
{
public:
    enum class Motion
    {
        Pulse, // scale 1 .. 1 + amount
        Bob,   // up by amount reference units and back
        Spin,  // amount degrees a second, clockwise
    };

    // A flag that plays motion (one cycle per period seconds) while on.
    void AddFlag(std::string_view name, Motion motion, float amount, float period = 1.0f);
    void SetBool(std::string_view name, bool on);
    bool GetBool(std::string_view name) const;
    // Some flag's motion is playing.
    bool IsPlaying() const;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct Flag
    {
        std::string Name;
        Motion Kind;
        float Amount;
        float Period;
        bool On;
        float Phase;
    };

    Flag* Find(std::string_view name);
    void Rest();

    std::vector<Flag> m_Flags;
    // The pose the motions play around, taken when the first one starts.
    glm::vec3 m_RestScale{1.0f};
    glm::quat m_RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // How far the bob has lifted the widget's anchored position.
    float m_AppliedBob = 0.0f;
    float m_Spin = 0.0f;
    bool m_Resting = true;
};

} // namespace Engine
