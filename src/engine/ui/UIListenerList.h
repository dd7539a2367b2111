#pragma once
// A small ordered list of widget callbacks (a button's OnClick, a field's OnEndEdit): listeners run
// in the order they were added, over a copy taken when the call starts. A member listener is
// removed by identity (same target, same method); any callable can be removed by the id it got.

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

template <class... Args> class UIListenerList
{
public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> listener)
    {
        m_Entries.push_back({std::move(listener), ++m_NextId, nullptr, {}});
        return m_NextId;
    }

    template <class T> int AddListener(T* target, void (T::*method)(Args...))
    {
        Entry entry{[target, method](Args... args) { (target->*method)(args...); }, ++m_NextId, target, {}};
        static_assert(sizeof(method) <= sizeof(entry.Method), "member pointer wider than expected");
        std::memcpy(entry.Method, &method, sizeof(method));
        m_Entries.push_back(std::move(entry));
        return m_NextId;
    }

    void RemoveListener(int id)
    {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [id](const Entry& e) { return e.Id == id; });
        if (it != m_Entries.end())
        {
            m_Entries.erase(it);
        }
    }

    // Removes the first listener added with this target and method.
    template <class T> void RemoveListener(T* target, void (T::*method)(Args...))
    {
        unsigned char key[sizeof(Entry::Method)] = {};
        std::memcpy(key, &method, sizeof(method));
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) {
            return e.Target == target && std::memcmp(e.Method, key, sizeof(key)) == 0;
        });
        if (it != m_Entries.end())
        {
            m_Entries.erase(it);
        }
    }

    void RemoveAllListeners() { m_Entries.clear(); }
    int Count() const { return static_cast<int>(m_Entries.size()); }

    void Invoke(Args... args) const
    {
        if (m_Entries.empty())
        {
            return;
        }
        std::vector<std::function<void(Args...)>> snapshot;
        snapshot.reserve(m_Entries.size());
        for (const Entry& entry : m_Entries)
        {
            snapshot.push_back(entry.Call);
        }
        for (const auto& call : snapshot)
        {
            call(args...);
        }
    }

private:
    struct Entry
    {
        std::function<void(Args...)> Call;
        int Id;
        const void* Target;
        unsigned char Method[2 * sizeof(void*)];
    };

    std::vector<Entry> m_Entries;
    int m_NextId = 0;
};

} // namespace Engine
