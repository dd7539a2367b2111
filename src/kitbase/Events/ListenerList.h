#pragma once
// A small ordered list of callbacks for local notifications (a match's OnStarted, Coins'
// OnValueChanged): listeners run in the order they were added, over a copy of the list taken when
// the call starts, so adding or removing during a call changes only the next one.

#include "kitbase/Events/Action.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace Kitbase
{

template <class... Args> class ListenerList
{
public:
    static constexpr size_t StackListeners = 8;

    void AddListener(const Action<Args...>& listener) { m_Listeners.push_back(listener); }

    // Removes the first listener equal to listener (same target, same function).
    void RemoveListener(const Action<Args...>& listener)
    {
        auto it = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
        if (it != m_Listeners.end())
        {
            m_Listeners.erase(it);
        }
    }

    void RemoveAllListeners() { m_Listeners.clear(); }
    int Count() const { return static_cast<int>(m_Listeners.size()); }

    void Invoke(Args... args) const
    {
        if (m_Listeners.empty())
        {
            return;
        }
        // A list of a few listeners (most of them) is copied onto the stack, so a call allocates nothing.
        if (m_Listeners.size() <= StackListeners)
        {
            std::array<Action<Args...>, StackListeners> snapshot;
            const size_t count = m_Listeners.size();
            std::copy(m_Listeners.begin(), m_Listeners.end(), snapshot.begin());
            for (size_t i = 0; i < count; ++i)
            {
                snapshot[i](args...);
            }
            return;
        }
        std::vector<Action<Args...>> snapshot(m_Listeners);
        for (const Action<Args...>& listener : snapshot)
        {
            listener(args...);
        }
    }

private:
    std::vector<Action<Args...>> m_Listeners;
};

} // namespace Kitbase
