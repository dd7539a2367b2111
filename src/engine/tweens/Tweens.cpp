/*
 * Turns each kind of animation request into a filled slot and starts it. Prepare acquires the slot
 * and sets the shared parts, the caller adds callbacks or shake settings, and Start makes it live
 * and returns the handle. No start value is read here; the system does that when the tween begins,
 * after any delay.
 */
#include "engine/tweens/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/TweenSystem.h"

namespace Engine
{
namespace
{
// A fresh slot with what every tween has; the caller adds its own parts, then starts it.
TweenSlot& Prepare(TweenSystem& system, uint32_t& index, TweenKind kind, Object* target, const glm::vec4& end,
                   float duration)
{
    TweenSlot& slot = system.Acquire(index);
    slot.Kind = kind;
    // Kept apart from the reference, so a target that has since been destroyed can be told from a
    // tween that never had one.
    slot.HasTarget = target != nullptr;
    slot.Target = target;
    slot.To = end;
    slot.Duration = duration;
    return slot;
}

// Binds the tween to the transform's owner, so it ends when that object is destroyed.
Tween StartTransformTween(Transform& transform, TweenKind kind, const glm::vec4& end, float duration)
{
    TweenSystem& system = TweenSystem::Get();
    uint32_t index = 0;
    Prepare(system, index, kind, &transform.Owner(), end, duration);
    return system.Start(index);
}
} // namespace

Tween Tweens::Move(Transform& transform, const glm::vec3& worldTarget, float duration)
{
    // The fourth component is padding that Apply cuts off again.
    return StartTransformTween(transform, TweenKind::Position, glm::vec4(worldTarget, 0.0f), duration);
}

Tween Tweens::MoveLocal(Transform& transform, const glm::vec3& localTarget, float duration)
{
    return StartTransformTween(transform, TweenKind::LocalPosition, glm::vec4(localTarget, 0.0f), duration);
}

Tween Tweens::RotateLocal(Transform& transform, const glm::quat& localTarget, float duration)
{
    // Stored as x, y, z, w, the order the system reads back into a quaternion.
    return StartTransformTween(transform, TweenKind::LocalRotation,
                               glm::vec4(localTarget.x, localTarget.y, localTarget.z, localTarget.w), duration);
}

Tween Tweens::ShakeLocalRotation(Transform& transform, const ShakeSettings& settings)
{
    TweenSystem& system = TweenSystem::Get();
    uint32_t index = 0;
    // The zero end value is not used by a shake.
    TweenSlot& slot = Prepare(system, index, TweenKind::LocalRotationShake, &transform.Owner(), glm::vec4(0.0f),
                              settings.Duration);
    slot.Shake = settings;
    return system.Start(index);
}

Tween Tweens::Scale(Transform& transform, const glm::vec3& localTarget, float duration)
{
    return StartTransformTween(transform, TweenKind::LocalScale, glm::vec4(localTarget, 0.0f), duration);
}

// With a target, the callbacks stop once it is destroyed. With null, the tween runs until it ends
// or is killed through its handle, and KillTweensOf cannot find it.
Tween Tweens::Colour(Object* target, std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                     const glm::vec4& end, float duration)
{
    TweenSystem& system = TweenSystem::Get();
    uint32_t index = 0;
    TweenSlot& slot = Prepare(system, index, TweenKind::Colour, target, end, duration);
    slot.GetColour = std::move(getter);
    slot.SetColour = std::move(setter);
    return system.Start(index);
}

Tween Tweens::Float(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration)
{
    TweenSystem& system = TweenSystem::Get();
    uint32_t index = 0;
    // The end value fills all four components, but float tweens read only x.
    TweenSlot& slot = Prepare(system, index, TweenKind::Float, target, glm::vec4(end), duration);
    slot.GetFloat = std::move(getter);
    slot.SetFloat = std::move(setter);
    return system.Start(index);
}

Tween Tweens::Volume(AudioSource& source, float end, float duration)
{
    TweenSystem& system = TweenSystem::Get();
    uint32_t index = 0;
    // The target is the audio source itself, so KillTweensOf on a scene object leaves this tween
    // running.
    Prepare(system, index, TweenKind::Volume, &source, glm::vec4(end), duration);
    return system.Start(index);
}

int Tweens::KillTweensOf(const Object& target, bool complete)
{
    return TweenSystem::Get().KillTweensOf(target, complete);
}

// Matches by owner, so it also ends colour and float tweens bound to that object, not just those
// moving the transform.
int Tweens::KillTweensOf(const Transform& target, bool complete)
{
    return TweenSystem::Get().KillTweensOf(target.Owner(), complete);
}

} // namespace Engine
