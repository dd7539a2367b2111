#pragma once
// Runs every value animation once per frame in game time, from a pool of reused slots so running
// tweens allocate nothing. A tween whose target is destroyed ends silently, without its completion.

#include "engine/core/Random.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenSlot.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Engine
{

class Object;

class TweenSystem : public FrameSystem
{
public:
    // The current runtime's tween system, added on first use.
    static TweenSystem& Get();

    // A fresh slot to fill in; Start makes it run (setting it up cannot be left half done).
    TweenSlot& Acquire(uint32_t& index);
    Tween Start(uint32_t index);

    TweenSlot* Find(uint32_t index, uint32_t generation);
    const TweenSlot* Find(uint32_t index, uint32_t generation) const;
    bool IsActive(uint32_t index, uint32_t generation) const;
    void Kill(uint32_t index, uint32_t generation, bool complete);
    // Ends every tween on target; returns how many.
    int KillTweensOf(const Object& target, bool complete);
    size_t ActiveCount() const;

    void OnTweens(float deltaTime) override;

private:
    void Step(uint32_t index, float dt);
    void Begin(TweenSlot& slot);
    void Apply(TweenSlot& slot, float progress);
    void Finish(uint32_t index, bool complete);
    void Free(uint32_t index);
    void BuildShake(TweenSlot& slot);

    // A deque keeps slots in place while callbacks start new tweens.
    std::deque<TweenSlot> m_Slots;
    std::vector<uint32_t> m_Free;
    uint64_t m_Pass = 0;
    bool m_Updating = false;
    Random m_Random{0x5eed7ea5ULL};
};

} // namespace Engine
