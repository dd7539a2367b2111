#pragma once
// The voice limit: a fixed number of one-shot voices shared by every source. When all are taken a
// new sound takes the voice of the least important one sounding (the oldest among equals), and only
// if that one matters no more than the new sound; so a crowd's footsteps never silence a power-up.

#include <cstdint>
#include <vector>

namespace Engine
{

class AudioVoicePool
{
public:
    struct Slot
    {
        bool Busy = false;
        int Priority = 0;
        uint64_t Order = 0; // when the slot's sound started, in play order
    };

    explicit AudioVoicePool(int size) : m_Slots(static_cast<size_t>(size > 0 ? size : 1)) {}

    int Size() const { return static_cast<int>(m_Slots.size()); }
    Slot& At(int slot) { return m_Slots[static_cast<size_t>(slot)]; }
    const Slot& At(int slot) const { return m_Slots[static_cast<size_t>(slot)]; }

    // The slot a sound of priority should take, marked busy with it; -1 when every slot holds a
    // more important sound. The backend marks slots free (Release) as their sounds end.
    int Claim(int priority)
    {
        int chosen = -1;
        for (int i = 0; i < Size(); ++i)
        {
            const Slot& slot = At(i);
            if (!slot.Busy)
            {
                chosen = i;
                break;
            }
            if (slot.Priority > priority)
            {
                continue;
            }
            if (chosen < 0 || slot.Priority < At(chosen).Priority ||
                (slot.Priority == At(chosen).Priority && slot.Order < At(chosen).Order))
            {
                chosen = i;
            }
        }
        if (chosen >= 0)
        {
            At(chosen) = Slot{true, priority, ++m_Played};
        }
        return chosen;
    }
    void Release(int slot) { At(slot).Busy = false; }

private:
    std::vector<Slot> m_Slots;
    uint64_t m_Played = 0;
};

} // namespace Engine
