/*
 * Drives each tween from Acquire and Start through repeated steps to Free. OnTweens makes one pass
 * over the pool: Step counts down the delay, Begin reads the start value at the last moment, Apply
 * writes the eased value, and Finish writes the end value before the completion runs. Callers hold
 * an index and a generation, which Find turns back into a slot while the tween lives. Callbacks
 * may start tweens during a pass, so slots must stay in place and new tweens wait for the next
 * pass.
 */
#include "engine/tweens/TweenSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{
namespace
{
// The quaternion constructor takes w first, while the vec4 keeps it last.
glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 AsVec4(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }

// For the transform kinds only: the cast is unchecked and relies on their target being a
// transform's owner. Null once the target is gone.
Transform* TransformOf(TweenSlot& slot)
{
    auto* object = static_cast<SceneObject*>(slot.Target.Get());
    return object ? &object->GetTransform() : nullptr;
}
} // namespace

TweenSystem& TweenSystem::Get()
{
    Runtime& runtime = Runtime::Current();
    if (TweenSystem* system = runtime.GetSystem<TweenSystem>())
    {
        return *system;
    }
    return runtime.AddSystem<TweenSystem>();
}

// Follow with Start: until then the slot is neither alive nor on the free list, so nothing can
// find or reuse it.
TweenSlot& TweenSystem::Acquire(uint32_t& index)
{
    if (m_Free.empty())
    {
        m_Slots.emplace_back();
        // Freeing slots later must not grow the free list.
        m_Free.reserve(m_Slots.size());
        index = static_cast<uint32_t>(m_Slots.size() - 1);
    }
    else
    {
        index = m_Free.back();
        m_Free.pop_back();
    }
    TweenSlot& slot = m_Slots[index];
    // The generation must survive the reset; starting again from 1 would let old handles match the
    // new tween.
    const uint32_t generation = slot.Generation;
    slot = TweenSlot{};
    slot.Generation = generation;
    return slot;
}

Tween TweenSystem::Start(uint32_t index)
{
    TweenSlot& slot = m_Slots[index];
    slot.Alive = true;
    // Pass numbers begin at 1, so 0 marks a tween started outside a pass, which the next pass may
    // step at once.
    slot.BornInPass = m_Updating ? m_Pass : 0;
    return Tween(this, index, slot.Generation);
}

TweenSlot* TweenSystem::Find(uint32_t index, uint32_t generation)
{
    return const_cast<TweenSlot*>(static_cast<const TweenSystem*>(this)->Find(index, generation));
}

// Free raises the generation, so a handle made at generation 1 finds nothing once its slot is
// reused at generation 2.
const TweenSlot* TweenSystem::Find(uint32_t index, uint32_t generation) const
{
    if (index >= m_Slots.size())
    {
        return nullptr;
    }
    const TweenSlot& slot = m_Slots[index];
    return slot.Alive && slot.Generation == generation ? &slot : nullptr;
}

bool TweenSystem::IsActive(uint32_t index, uint32_t generation) const
{
    const TweenSlot* slot = Find(index, generation);
    // A slot whose target was destroyed stays alive until the next step frees it, so the target
    // has to be tested as well.
    return slot && (!slot->HasTarget || slot->Target);
}

void TweenSystem::Kill(uint32_t index, uint32_t generation, bool complete)
{
    if (TweenSlot* slot = Find(index, generation))
    {
        // With the target gone there is nothing to write the end value to, so the tween is only
        // freed and its completion is dropped.
        const bool targetGone = slot->HasTarget && !slot->Target;
        Finish(index, complete && !targetGone);
    }
}

int TweenSystem::KillTweensOf(const Object& target, bool complete)
{
    // Completions may start new tweens on the same target: only those running now are ended.
    for (TweenSlot& slot : m_Slots)
    {
        slot.MarkedForKill = slot.Alive && slot.HasTarget && slot.Target.Get() == &target;
    }
    int killed = 0;
    for (uint32_t i = 0; i < m_Slots.size(); ++i)
    {
        // Alive is tested again because a completion run earlier in this loop may already have
        // ended a marked tween. A slot reused meanwhile has lost its mark in Acquire.
        if (m_Slots[i].MarkedForKill && m_Slots[i].Alive)
        {
            m_Slots[i].MarkedForKill = false;
            Finish(i, complete);
            ++killed;
        }
    }
    return killed;
}

size_t TweenSystem::ActiveCount() const
{
    return static_cast<size_t>(std::count_if(m_Slots.begin(), m_Slots.end(), [](const TweenSlot& slot) {
        return slot.Alive && (!slot.HasTarget || slot.Target);
    }));
}

void TweenSystem::OnTweens(float deltaTime)
{
    // Game time stands still at time scale 0, and so do the tweens and their delays.
    if (deltaTime <= 0.0f)
    {
        return;
    }
    ++m_Pass;
    m_Updating = true;
    const size_t count = m_Slots.size();
    for (uint32_t i = 0; i < count; ++i)
    {
        const TweenSlot& slot = m_Slots[i];
        // A callback may reuse a free slot further along the pool. Without the pass test, that new
        // tween would be stepped by a frame it did not live through.
        if (slot.Alive && slot.BornInPass != m_Pass)
        {
            Step(i, deltaTime);
        }
    }
    m_Updating = false;
}

void TweenSystem::Step(uint32_t index, float dt)
{
    TweenSlot& slot = m_Slots[index];
    if (slot.HasTarget && !slot.Target)
    {
        Free(index);
        return;
    }
    if (slot.Delay > 0.0f)
    {
        slot.Delay -= dt;
        if (slot.Delay > 0.0f)
        {
            return;
        }
        // Time left over from the delay goes to the animation: a delay of 0.05 with a step of 0.08
        // starts the tween 0.03 s in.
        dt = -slot.Delay;
        slot.Delay = 0.0f;
    }
    if (!slot.Started)
    {
        Begin(slot);
    }
    slot.Elapsed += dt;
    // A duration of zero or less ends on the first step after the delay, which also keeps the
    // division below from dividing by zero.
    if (slot.Duration <= 0.0f || slot.Elapsed >= slot.Duration)
    {
        Finish(index, true);
        return;
    }
    Apply(slot, slot.Elapsed / slot.Duration);
}

// Runs after the delay, so a tween queued behind another on the same value starts from where that
// one left it.
void TweenSystem::Begin(TweenSlot& slot)
{
    slot.Started = true;
    // The other kinds may have no target or one that is not a scene object, so TransformOf must
    // not be called for them.
    const bool onTransform = slot.Kind != TweenKind::Colour && slot.Kind != TweenKind::Float &&
                             slot.Kind != TweenKind::Volume;
    Transform* transform = onTransform ? TransformOf(slot) : nullptr;
    switch (slot.Kind)
    {
    case TweenKind::Position:
        slot.From = glm::vec4(transform->Position(), 0.0f);
        break;
    case TweenKind::LocalPosition:
        slot.From = glm::vec4(transform->LocalPosition(), 0.0f);
        break;
    case TweenKind::LocalRotation:
        slot.From = AsVec4(transform->LocalRotation());
        break;
    case TweenKind::LocalRotationShake:
        slot.From = AsVec4(transform->LocalRotation());
        // Both forms are kept: the offsets are added to the Euler angles, and the quaternion
        // restores the exact rotation at the end.
        slot.ShakeStartEuler = transform->LocalEulerAngles();
        BuildShake(slot);
        break;
    case TweenKind::LocalScale:
        slot.From = glm::vec4(transform->LocalScale(), 0.0f);
        break;
    case TweenKind::Colour:
        slot.From = slot.GetColour ? slot.GetColour() : glm::vec4(0.0f);
        break;
    case TweenKind::Float:
        slot.From = glm::vec4(slot.GetFloat ? slot.GetFloat() : 0.0f);
        break;
    case TweenKind::Volume:
        slot.From = glm::vec4(static_cast<AudioSource*>(slot.Target.Get())->Volume());
        break;
    }
}

void TweenSystem::BuildShake(TweenSlot& slot)
{
    const ShakeSettings& shake = slot.Shake;
    // Capped at 31 because the points run from 0 to segments inclusive and the array holds 32.
    const int segments = std::clamp(shake.Vibrato, 1, TweenSlot::MaxShakePoints - 1);
    const float wander = std::clamp(shake.Randomness / 90.0f, 0.0f, 1.0f);
    slot.ShakeSegments = segments;
    slot.ShakeOffsets[0] = glm::vec3(0.0f);
    slot.ShakeOffsets[segments] = glm::vec3(0.0f);
    for (int k = 1; k < segments; ++k)
    {
        const float fade = shake.FadeOut ? 1.0f - static_cast<float>(k) / segments : 1.0f;
        const float swing = (k % 2 == 1) ? 1.0f : -1.0f;
        glm::vec3 offset;
        for (int axis = 0; axis < 3; ++axis)
        {
            const float jitter = m_Random.Range(-1.0f, 1.0f);
            // With the default settings, point 1 has fade 0.9 and wander 0.278, so it lies at
            // 48.75 degrees plus or minus 18.75. Odd points swing up and even ones down.
            offset[axis] = shake.Strength[axis] * fade * (swing * (1.0f - wander) + wander * jitter);
        }
        slot.ShakeOffsets[k] = offset;
    }
}

// The mix does not clamp, so back eases pass the ends: OutBack at progress 0.5 gives about 1.088,
// taking a move from 0 to 10 to 10.88.
void TweenSystem::Apply(TweenSlot& slot, float progress)
{
    const float eased = Easing::Evaluate(slot.Curve, progress);
    switch (slot.Kind)
    {
    case TweenKind::Position:
        TransformOf(slot)->SetPosition(glm::vec3(glm::mix(slot.From, slot.To, eased)));
        break;
    case TweenKind::LocalPosition:
        TransformOf(slot)->SetLocalPosition(glm::vec3(glm::mix(slot.From, slot.To, eased)));
        break;
    case TweenKind::LocalRotation:
        TransformOf(slot)->SetLocalRotation(glm::slerp(AsQuat(slot.From), AsQuat(slot.To), eased));
        break;
    case TweenKind::LocalRotationShake:
    {
        // The waveform runs on plain time; the ease does not bend a shake.
        const float at = std::clamp(progress, 0.0f, 1.0f) * slot.ShakeSegments;
        // Progress 0.25 over 10 segments gives 2.5, halfway between points 2 and 3. The cap keeps
        // k + 1 on a valid point at progress 1.
        const int k = std::min(static_cast<int>(at), slot.ShakeSegments - 1);
        const glm::vec3 offset = glm::mix(slot.ShakeOffsets[k], slot.ShakeOffsets[k + 1], at - k);
        glm::vec3 angles = slot.ShakeStartEuler + offset;
        if (slot.Shake.ZOnly)
        {
            angles = glm::vec3(0.0f, 0.0f, angles.z);
        }
        TransformOf(slot)->SetLocalEulerAngles(angles);
        break;
    }
    case TweenKind::LocalScale:
        TransformOf(slot)->SetLocalScale(glm::vec3(glm::mix(slot.From, slot.To, eased)));
        break;
    case TweenKind::Colour:
        if (slot.SetColour)
            slot.SetColour(glm::mix(slot.From, slot.To, eased));
        break;
    case TweenKind::Float:
        if (slot.SetFloat)
            slot.SetFloat(slot.From.x + (slot.To.x - slot.From.x) * eased);
        break;
    case TweenKind::Volume:
        static_cast<AudioSource*>(slot.Target.Get())->SetVolume(slot.From.x + (slot.To.x - slot.From.x) * eased);
        break;
    }
}

void TweenSystem::Finish(uint32_t index, bool complete)
{
    TweenSlot& slot = m_Slots[index];
    if (!complete)
    {
        Free(index);
        return;
    }
    // A tween completed during its delay has read no start values yet, and the shake endings below
    // need them.
    if (!slot.Started)
    {
        Begin(slot);
    }
    // A shake has no end value to ease to, so its final rotation is set directly from its settings
    // and start.
    if (slot.Kind == TweenKind::LocalRotationShake)
    {
        Transform* transform = TransformOf(slot);
        if (slot.Shake.EndAtIdentity)
            transform->SetLocalRotation(Math::Identity);
        else if (slot.Shake.ZOnly)
            transform->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, slot.ShakeStartEuler.z));
        else
            transform->SetLocalRotation(AsQuat(slot.From));
    }
    else
    {
        Apply(slot, 1.0f);
    }
    // The tween is over before its completion runs: the completion may start new ones on the target.
    std::function<void()> completion = std::move(slot.Complete);
    Free(index);
    if (completion)
    {
        completion();
    }
}

// Raising the generation cuts off existing handles. Clearing the callbacks releases what they
// captured now, not when the slot is next used.
void TweenSystem::Free(uint32_t index)
{
    TweenSlot& slot = m_Slots[index];
    slot.Alive = false;
    ++slot.Generation;
    slot.Target = nullptr;
    slot.GetFloat = nullptr;
    slot.SetFloat = nullptr;
    slot.GetColour = nullptr;
    slot.SetColour = nullptr;
    slot.Complete = nullptr;
    m_Free.push_back(index);
}

} // namespace Engine
