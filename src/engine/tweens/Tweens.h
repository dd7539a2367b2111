#pragma once
// Starting value animations: Tweens::Move(transform, target, 0.5f).SetEase(Ease::Linear).OnComplete(...).
// Start values are read at the first update (after any delay), end values are fixed here; each
// runs in game time with the OutQuad ease unless told otherwise.

#include "engine/tweens/ShakeSettings.h"
#include "engine/tweens/Tween.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine
{

class AudioSource;
class Object;
class Transform;

class Tweens
{
public:
    // Transform tweens belong to the transform's scene object.
    static Tween Move(Transform& transform, const glm::vec3& worldTarget, float duration);
    static Tween MoveLocal(Transform& transform, const glm::vec3& localTarget, float duration);
    static Tween RotateLocal(Transform& transform, const glm::quat& localTarget, float duration);
    static Tween ShakeLocalRotation(Transform& transform, const ShakeSettings& settings);
    static Tween Scale(Transform& transform, const glm::vec3& localTarget, float duration);

    // Callback tweens for colours, image fills, alphas and any float; target (may be nullptr) is
    // the object whose destruction ends the tween silently.
    static Tween Colour(Object* target, std::function<glm::vec4()> getter,
                        std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration);
    static Tween Float(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
    static Tween Volume(AudioSource& source, float end, float duration);

    // Ends every tween on target (a transform's: on its scene object); with complete, each jumps to
    // its end and runs its completion. Returns how many ended.
    static int KillTweensOf(const Object& target, bool complete = false);
    static int KillTweensOf(const Transform& target, bool complete = false);
};

} // namespace Engine
